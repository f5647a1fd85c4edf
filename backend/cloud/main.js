// Validation of every save, master key or not: the server is the only place a client cannot skip.
//
// Lengths count characters (code points), so an emoji is one character as the player sees it, not the
// two UTF-16 units of String.length.

// The name and feedback limits are shared with the game (its name and feedback fields and the embedded
// back end's rules read the same file), so a player can never type a text this server refuses.
const {
  nameMaxCharacters: MAX_NAME_LENGTH,
  feedbackMaxCharacters: MAX_TEXT_LENGTH,
} = require('../record_limits.json');

const MAX_SCORE = 10000000;

function fail(message) {
  throw new Parse.Error(Parse.Error.VALIDATION_ERROR, message);
}

function characters(text) {
  return [...text].length;
}

function checkName(name) {
  if (typeof name !== 'string') fail('Name must be a string');
  const n = characters(name);
  if (n < 1 || n > MAX_NAME_LENGTH) fail(`Name must be 1 to ${MAX_NAME_LENGTH} characters`);
}

Parse.Cloud.beforeSave('WorldRanking', (request) => {
  const score = request.object.get('Score');
  if (!Number.isInteger(score) || score < 0 || score > MAX_SCORE) {
    fail(`Score must be a whole number from 0 to ${MAX_SCORE}`);
  }
  checkName(request.object.get('Name'));
});

Parse.Cloud.beforeSave('FeedBack', (request) => {
  const text = request.object.get('Text');
  if (typeof text !== 'string') fail('Text must be a string');
  if (characters(text) > MAX_TEXT_LENGTH) fail(`Text must be at most ${MAX_TEXT_LENGTH} characters`);
  checkName(request.object.get('Name'));
});

require('./world_rank');
