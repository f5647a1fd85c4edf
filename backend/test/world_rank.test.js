// The rank index and the shared cache, against the servers scripts/backend-up started with
// RR_PARSE_INSTANCES=2 (PARSE_URL, PARSE_INSTANCE_URLS, PARSE_REDIS_URL; the state folder for Redis's
// configuration). Run: node --test backend/test/
//
// Restarts Redis, so it must not run beside other tests of the same servers (CTest runs it alone).

const test = require('node:test');
const assert = require('node:assert/strict');
const { execFileSync, spawn } = require('node:child_process');
const path = require('node:path');
const fs = require('node:fs');

const appId = process.env.PARSE_APP_ID;
const clientKey = process.env.PARSE_CLIENT_KEY || '';
const instances = (process.env.PARSE_INSTANCE_URLS || '').split(',').filter(Boolean);
const redisUrl = process.env.PARSE_REDIS_URL || '';
const state = process.env.RR_BACKEND_STATE || path.join(__dirname, '..', '..', '.backend');
// Without the servers the first test fails and says how to start them; the others would only repeat it.
const servers = { skip: !(appId && instances.length === 2 && redisUrl) && 'no pair of servers (see the first test)' };

function headers(sessionToken) {
  const h = { 'X-Parse-Application-Id': appId, 'Content-Type': 'application/json' };
  if (clientKey) h['X-Parse-Client-Key'] = clientKey;
  if (sessionToken) h['X-Parse-Session-Token'] = sessionToken;
  return h;
}

async function call(base, method, route, body, sessionToken) {
  const response = await fetch(base + route, {
    method,
    headers: headers(sessionToken),
    body: body === undefined ? undefined : JSON.stringify(body),
  });
  return { status: response.status, body: await response.json() };
}

async function signIn(base) {
  const id = crypto.randomUUID();
  const answer = await call(base, 'POST', '/users', { authData: { anonymous: { id } } });
  assert.ok(answer.status === 200 || answer.status === 201, JSON.stringify(answer.body));
  return answer.body;
}

// One record per player, as the game makes them.
async function createRecord(base, score, name) {
  const user = await signIn(base);
  const acl = { '*': { read: true }, [user.objectId]: { read: true, write: true } };
  const answer = await call(base, 'POST', '/classes/WorldRanking', { Score: score, Name: name, ACL: acl },
    user.sessionToken);
  assert.equal(answer.status, 201, JSON.stringify(answer.body));
  return answer.body.objectId;
}

async function countQuery(base, score) {
  const where = encodeURIComponent(JSON.stringify({ Score: { $gt: score } }));
  const answer = await call(base, 'GET', `/classes/WorldRanking?where=${where}&count=1&limit=0`);
  assert.equal(answer.status, 200, JSON.stringify(answer.body));
  return answer.body.count;
}

async function rankFunction(base, score) {
  const answer = await call(base, 'POST', '/functions/countHigherScores', { score });
  assert.equal(answer.status, 200, JSON.stringify(answer.body));
  return answer.body.result;
}

async function eventually(what, probe, seconds = 20) {
  const until = Date.now() + seconds * 1000;
  for (;;) {
    const value = await probe();
    if (value) return value;
    if (Date.now() > until) assert.fail(`${what}: not within ${seconds} s`);
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
}

function redisCli(...args) {
  const { hostname, port } = new URL(redisUrl);
  return execFileSync('redis-cli', ['-h', hostname, '-p', port, ...args], { encoding: 'utf8' }).trim();
}

// A window of scores no record holds yet, so counts inside it move only with this file's records; the
// records above it (other tests', earlier runs') add the same number to every count.
let base = 0;
let above = 0;
let table = [];
let probes = [];
const expectedHigher = (score) => above + table.filter((s) => s > score).length;

test.before(async () => {
  if (!appId || instances.length === 0) return;
  for (let attempt = 0; attempt < 50; ++attempt) {
    const candidate = 1_000_000 + Math.floor(Math.random() * 8000) * 1000;
    const [from, to] = await Promise.all([countQuery(instances[0], candidate - 2), countQuery(instances[0], candidate + 302)]);
    if (from !== to) continue;
    base = candidate;
    above = to;
    break;
  }
  assert.ok(base, 'no free window of scores found');
  table = [300, 200, 200, 120, 50, 50, 50, 0].map((s) => base + s);
  probes = [-1, 0, 1, 49, 50, 51, 120, 199, 200, 201, 300, 301].map((s) => base + s);
});

test('the servers under test are a balanced pair sharing Redis', () => {
  assert.ok(appId, 'PARSE_APP_ID is not set: start the servers with RR_PARSE_INSTANCES=2 scripts/backend-up');
  assert.equal(instances.length, 2, 'PARSE_INSTANCE_URLS must name two instances');
  assert.ok(redisUrl, 'PARSE_REDIS_URL is not set');
});

test('ranks from the index equal the count query, ties included', servers, async () => {
  for (const [i, score] of table.entries()) await createRecord(instances[i % 2], score, `rank-${i}`);
  for (const score of probes) {
    const [indexed, counted] = await Promise.all([rankFunction(instances[0], score), countQuery(instances[1], score)]);
    assert.equal(indexed.source, 'index');
    assert.equal(indexed.higher, counted, `higher than ${score - base}`);
    assert.equal(indexed.higher, expectedHigher(score), `higher than ${score - base}`);
  }
  const answer = await call(instances[0], 'POST', '/functions/countHigherScores', { score: 'much' });
  assert.equal(answer.body.code, 142);
});

test('an update moves the record in the index at once', servers, async () => {
  const user = await signIn(instances[0]);
  const acl = { '*': { read: true }, [user.objectId]: { read: true, write: true } };
  const created = await call(instances[0], 'POST', '/classes/WorldRanking',
    { Score: base + 10, Name: 'climber', ACL: acl }, user.sessionToken);
  assert.equal(created.status, 201);
  const before = (await rankFunction(instances[1], base + 250)).higher;
  const updated = await call(instances[1], 'PUT', `/classes/WorldRanking/${created.body.objectId}`,
    { Score: base + 400 }, user.sessionToken);
  assert.equal(updated.status, 200, JSON.stringify(updated.body));
  assert.equal((await rankFunction(instances[0], base + 250)).higher, before + 1);
  assert.equal((await rankFunction(instances[0], base + 250)).higher, await countQuery(instances[0], base + 250));
});

test('a session ended through one instance is refused by the other', servers, async () => {
  const [first, second] = instances;
  const user = await signIn(first);
  assert.equal((await call(second, 'GET', '/users/me', undefined, user.sessionToken)).status, 200);
  const objectId = await createRecord(first, base + 5, 'seen-everywhere');
  const read = await call(second, 'GET', `/classes/WorldRanking/${objectId}`);
  assert.equal(read.status, 200);
  assert.equal(read.body.Name, 'seen-everywhere');

  assert.equal((await call(first, 'POST', '/logout', {}, user.sessionToken)).status, 200);
  const after = await call(second, 'GET', '/users/me', undefined, user.sessionToken);
  assert.equal(after.body.code, 209, JSON.stringify(after.body));
});

test('after a Redis restart the ranks are right again, from the database meanwhile', servers, async () => {
  const config = path.join(state, 'redis.conf');
  assert.ok(fs.existsSync(config), `${config} is missing`);
  const probe = base + 50;
  const truth = await countQuery(instances[0], probe);

  try { redisCli('SHUTDOWN', 'NOSAVE'); } catch { /* the connection drops as it stops */ }
  await eventually('Redis stopped', async () => { try { redisCli('PING'); return false; } catch { return true; } });
  const whileDown = await rankFunction(instances[0], probe);
  assert.deepEqual(whileDown, { higher: truth, source: 'database' });

  const server = spawn('redis-server', [config], { detached: true, stdio: 'ignore' });
  server.unref();
  fs.writeFileSync(path.join(state, 'redis.server.pid'), String(server.pid));
  await eventually('Redis back', async () => { try { return redisCli('PING') === 'PONG'; } catch { return false; } });

  // Empty after the restart: answered from the database until the rebuild, then from the index.
  const first = await rankFunction(instances[1], probe);
  assert.equal(first.higher, truth);
  const rebuilt = await eventually('index rebuilt', async () => {
    const answer = await rankFunction(instances[1], probe);
    return answer.source === 'index' ? answer : null;
  });
  assert.equal(rebuilt.higher, truth);
  assert.equal(Number(redisCli('ZCARD', 'rr:WorldRanking:scores')), Number(await countQuery(instances[0], -1)));
});
