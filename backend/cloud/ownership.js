// Who owns a record, set by the server alone: a client that left the ACL out (or wrote its own) made a
// record anyone could change, and a player whose ranking id was lost made a second record.
//
//   ownRecord(request)          on create: public read, write for the creating user only; and Owner
//   refuseOwnershipChanges(r)   on update: the ACL, Owner and Season are the server's, not the client's
//   oneRecordPerSeason(r)       on create: a player's second WorldRanking record of a season is refused
//                               with 137; the client then finds its own by Owner and adopts it

const { Pool } = require('pg');

const SEASON = process.env.PARSE_SEASON || '1';
const SERVER_FIELDS = ['ACL', 'Owner', 'Season'];

function fail(code, message) {
  throw new Parse.Error(code, message);
}

function ownRecord(request, { publicRead }) {
  const acl = new Parse.ACL();
  acl.setPublicReadAccess(publicRead);
  if (request.user) {
    acl.setReadAccess(request.user, true);
    acl.setWriteAccess(request.user, true);
  }
  request.object.setACL(acl);
}

function refuseOwnershipChanges(request) {
  if (request.master) return;
  for (const field of SERVER_FIELDS) {
    if (request.object.dirty(field)) fail(Parse.Error.OPERATION_FORBIDDEN, `${field} is set by the server`);
  }
}

// Two creates at once would both pass the look-up below; PostgreSQL's unique index refuses the second,
// which Parse answers with 137 as well. Made once per process, when the table surely exists.
let uniqueIndex = null;
function ensureUniqueIndex() {
  if (!uniqueIndex) {
    const pool = new Pool({ connectionString: process.env.PARSE_DATABASE_URI, max: 1 });
    uniqueIndex = pool
      .query('CREATE UNIQUE INDEX IF NOT EXISTS "WorldRanking_one_per_owner_and_season" ON "WorldRanking" ("Owner", "Season")')
      .catch((error) => console.warn(`ownership: no unique index of owner and season (${error.message}); the look-up alone keeps one record per player`))
      .finally(() => pool.end());
  }
  return uniqueIndex;
}

async function oneRecordPerSeason(request) {
  if (request.master || !request.user) return;
  await ensureUniqueIndex();
  request.object.set('Owner', request.user.id);
  request.object.set('Season', SEASON);
  const existing = await new Parse.Query('WorldRanking')
    .equalTo('Owner', request.user.id)
    .equalTo('Season', SEASON)
    .first({ useMasterKey: true });
  if (existing) fail(Parse.Error.DUPLICATE_VALUE, 'this player already has a ranking record this season');
}

module.exports = { ownRecord, refuseOwnershipChanges, oneRecordPerSeason, SEASON };
