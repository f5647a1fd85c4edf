// Validation of every save, master key or not: the server is the only place a client cannot skip.
//
// Lengths count characters (code points), so an emoji is one character as the player sees it, not the
// two UTF-16 units of String.length.

const ownership = require('./ownership');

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

// Control characters break every screen that shows a name (a line feed spills into the next label) and
// NUL cannot be stored at all. A feedback text may hold line breaks and tabs; a name holds none.
const CONTROL_IN_NAME = /[\u0000-\u001F\u007F-\u009F\u2028\u2029]/u;
const CONTROL_IN_TEXT = /[\u0000-\u0008\u000B\u000C\u000E-\u001F\u007F-\u009F]/u;

function refuseControlCharacters(field, value, pattern) {
  if (pattern.test(value)) fail(`${field} must not hold control characters`);
}

function checkName(name) {
  if (typeof name !== 'string') fail('Name must be a string');
  refuseControlCharacters('Name', name, CONTROL_IN_NAME);
  const n = characters(name);
  if (n < 1 || n > MAX_NAME_LENGTH) fail(`Name must be 1 to ${MAX_NAME_LENGTH} characters`);
}

Parse.Cloud.beforeSave('WorldRanking', async (request) => {
  const score = request.object.get('Score');
  if (!Number.isInteger(score) || score < 0 || score > MAX_SCORE) {
    fail(`Score must be a whole number from 0 to ${MAX_SCORE}`);
  }
  checkName(request.object.get('Name'));
  if (request.original) {
    ownership.refuseOwnershipChanges(request);
  } else {
    ownership.ownRecord(request, { publicRead: true });
    await ownership.oneRecordPerSeason(request);
  }
});

Parse.Cloud.beforeSave('FeedBack', (request) => {
  const text = request.object.get('Text');
  if (typeof text !== 'string') fail('Text must be a string');
  refuseControlCharacters('Text', text, CONTROL_IN_TEXT);
  if (characters(text) > MAX_TEXT_LENGTH) fail(`Text must be at most ${MAX_TEXT_LENGTH} characters`);
  checkName(request.object.get('Name'));
  // Nobody reads feedback but the master key.
  if (request.original) ownership.refuseOwnershipChanges(request);
  else ownership.ownRecord(request, { publicRead: false });
});

require('./world_rank');
