// The season's scores as a Redis sorted set, so a player's rank costs O(log n) whatever the table's size.
//
// PostgreSQL stays the record of truth: the set is only an index of it. Every saved WorldRanking record
// updates its member (afterSave), a deleted one leaves (afterDelete), and the set is rebuilt from the
// database when a server starts and finds it missing or out of date, or when Redis comes back empty
// after a restart. While the set is not known to be complete (no "built" marker), ranks come from the
// database's count query with a warning line: slower, never wrong.
//
// Rank semantics are those of the count query: 1 + the number of records with a strictly higher
// Score, ties sharing a rank. The function answers the count of higher scores; the client adds the one.
//
// Settings, from the environment:
//   PARSE_REDIS_URL     redis://HOST:PORT shared by every instance        (unset: no index, count query)
//   PARSE_DATABASE_URI  the database to rebuild from (as for the server)

const { createClient } = require('redis');
const { Pool } = require('pg');

const SCORES = 'rr:WorldRanking:scores';
// Present only while SCORES holds every record; removed before a rebuild, set after it.
const BUILT = 'rr:WorldRanking:built';
// Held by the one instance that rebuilds; its value names the key being filled.
const REBUILDING = 'rr:WorldRanking:rebuilding';
const REBUILD_LEASE_SECONDS = 600;
const REBUILD_PAGE = 10000;

// Adds the member to SCORES and, while a rebuild runs, to the set being filled, so a save made during the
// rebuild is not lost when the new set replaces the old.
const ADD_SCRIPT = `
redis.call('ZADD', KEYS[1], ARGV[1], ARGV[2])
local filling = redis.call('GET', KEYS[2])
if filling then redis.call('ZADD', filling, ARGV[1], ARGV[2]) end
return 1`;
const REMOVE_SCRIPT = `
redis.call('ZREM', KEYS[1], ARGV[1])
local filling = redis.call('GET', KEYS[2])
if filling then redis.call('ZREM', filling, ARGV[1]) end
return 1`;

const redisUrl = process.env.PARSE_REDIS_URL || '';
let client = null;
let rebuildRunning = false;
// A write this instance could not make: the set may lack it until the next rebuild.
let missedWrite = false;

function warn(message) {
  console.warn(`rank index: ${message}`);
}

function connected() {
  return client !== null && client.isReady;
}

let pool = null;
function database() {
  if (!pool) pool = new Pool({ connectionString: process.env.PARSE_DATABASE_URI, max: 4 });
  return pool;
}

// Straight to PostgreSQL, not through a Parse query: with Redis gone the server's own cache is gone too.
async function countInDatabase(score) {
  const { rows } = await database().query('SELECT count(*)::int AS n FROM "WorldRanking" WHERE "Score" > $1', [score]);
  return rows[0].n;
}

// Fills a fresh key from the database page by page (keyset on the primary key), then swaps it in.
async function rebuild(reason) {
  if (!connected() || rebuildRunning) return;
  const filling = `${SCORES}:rebuild:${process.pid}:${Date.now()}`;
  const taken = await client.set(REBUILDING, filling, { NX: true, EX: REBUILD_LEASE_SECONDS });
  if (taken !== 'OK') return;  // another instance is at it
  rebuildRunning = true;
  missedWrite = false;
  const started = Date.now();
  warn(`rebuilding from the database (${reason})`);
  try {
    await client.del(BUILT);
    let after = '';
    let members = 0;
    for (;;) {
      const page = await database().query(
        'SELECT "objectId", "Score" FROM "WorldRanking" WHERE "objectId" > $1 AND "Score" IS NOT NULL ' +
          'ORDER BY "objectId" LIMIT $2',
        [after, REBUILD_PAGE]);
      if (page.rows.length === 0) break;
      // GT: a save that reached the new set while this page was read carries the newer score.
      await client.zAdd(filling, page.rows.map((row) => ({ score: Number(row.Score), value: row.objectId })),
        { GT: true });
      members += page.rows.length;
      after = page.rows[page.rows.length - 1].objectId;
    }
    const swap = client.multi();
    if (members > 0) swap.rename(filling, SCORES);
    else swap.del(SCORES);
    swap.set(BUILT, String(Date.now()));
    swap.del(REBUILDING);
    await swap.exec();
    console.log(`rank index: ${members} records indexed in ${Date.now() - started} ms`);
  } catch (error) {
    warn(`rebuild failed: ${error.message}`);
    await client.del([filling, REBUILDING]).catch(() => {});
  } finally {
    rebuildRunning = false;
  }
}

// Out of date: no marker, or a member count that differs from the table's.
async function checkAndRebuild() {
  if (!connected()) return;
  try {
    const [built, indexed] = await Promise.all([client.exists(BUILT), client.zCard(SCORES)]);
    const { rows } = await database().query('SELECT count(*)::int AS n FROM "WorldRanking" WHERE "Score" IS NOT NULL');
    const stored = rows[0].n;
    if (!built) await rebuild('no complete index');
    else if (indexed !== stored) await rebuild(`${indexed} indexed, ${stored} stored`);
    else if (missedWrite) await rebuild('a write was missed while Redis was away');
  } catch (error) {
    warn(`cannot check the index: ${error.message}`);
  }
}

async function add(objectId, score) {
  if (!connected()) {
    missedWrite = true;
    return;
  }
  try {
    await client.eval(ADD_SCRIPT, { keys: [SCORES, REBUILDING], arguments: [String(score), objectId] });
  } catch (error) {
    missedWrite = true;
    warn(`cannot index ${objectId}: ${error.message}`);
  }
}

async function remove(objectId) {
  if (!connected()) {
    missedWrite = true;
    return;
  }
  try {
    await client.eval(REMOVE_SCRIPT, { keys: [SCORES, REBUILDING], arguments: [objectId] });
  } catch (error) {
    missedWrite = true;
    warn(`cannot drop ${objectId}: ${error.message}`);
  }
}

// The number of records with a Score strictly above `score`, and where the answer came from.
async function countHigher(score) {
  if (connected()) {
    try {
      const [built, higher] = await client.multi().exists(BUILT).zCount(SCORES, `(${score}`, '+inf').exec();
      if (built) return { higher, source: 'index' };
      if (!rebuildRunning) checkAndRebuild();
    } catch (error) {
      warn(`lookup failed, counting in the database: ${error.message}`);
    }
  } else if (redisUrl) {
    warn('Redis is not reachable, counting in the database');
  }
  return { higher: await countInDatabase(score), source: 'database' };
}

function start() {
  if (!redisUrl) {
    warn('PARSE_REDIS_URL is not set: ranks come from the database count');
    return;
  }
  client = createClient({
    url: redisUrl,
    // Keep trying: the index is optional and the count query serves meanwhile.
    socket: { reconnectStrategy: (retries) => Math.min(100 * (retries + 1), 2000) },
  });
  client.on('error', (error) => warn(`Redis: ${error.message}`));
  // Also after a reconnect: a Redis that restarted empty has lost its marker and is rebuilt.
  client.on('ready', () => {
    checkAndRebuild();
  });
  client.connect().catch((error) => warn(`cannot connect to Redis: ${error.message}`));
}

module.exports = { start, add, remove, countHigher };
