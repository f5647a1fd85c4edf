// The ranking's server side beyond validation: the rank index kept in step with every WorldRanking
// record, and the function the game asks for its rank.

const rankIndex = require('./rank_index');

rankIndex.start();

// Awaited, so a rank asked for right after an upload already counts it.
Parse.Cloud.afterSave('WorldRanking', (request) => rankIndex.add(request.object.id, request.object.get('Score')));
Parse.Cloud.afterDelete('WorldRanking', (request) => rankIndex.remove(request.object.id));

// { score } → { higher, source }: the number of records with a strictly higher Score (the player's rank
// is one more), from the index when it is complete, else from the database.
Parse.Cloud.define('countHigherScores', async (request) => {
  const score = request.params.score;
  if (!Number.isSafeInteger(score)) {
    throw new Parse.Error(Parse.Error.VALIDATION_ERROR, 'score must be a whole number');
  }
  return rankIndex.countHigher(score);
});
