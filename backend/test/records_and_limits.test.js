// What a hostile or careless client cannot do, against the servers scripts/backend-up started
// (PARSE_URL, PARSE_INSTANCE_URLS). Requests come from addresses of 127.0.0.0/8 other than 127.0.0.1,
// which is exempt from the limits: a fresh one per test, so a run never meets an earlier run's counts.
// Run: node --test backend/test/

const test = require('node:test');
const assert = require('node:assert/strict');
const http = require('node:http');
const { WRITE_ROUTES } = require('../rate_limits');

const appId = process.env.PARSE_APP_ID;
const clientKey = process.env.PARSE_CLIENT_KEY || '';
const balancer = process.env.PARSE_URL || '';
const instances = (process.env.PARSE_INSTANCE_URLS || '').split(',').filter(Boolean);

let lastAddress = Math.floor(Math.random() * 200) * 256;
function freshAddress() {
  lastAddress += 1;
  return `127.${1 + (lastAddress >> 16) % 250}.${(lastAddress >> 8) & 255}.${2 + (lastAddress & 255) % 250}`;
}

// One request from `from`, with the raw path as given (no encoding of ours).
function send(base, from, method, route, { body, token, headers = {} } = {}) {
  const url = new URL(base);
  const data = body === undefined ? undefined : typeof body === 'string' ? body : JSON.stringify(body);
  const h = { 'X-Parse-Application-Id': appId, 'Content-Type': 'application/json', ...headers };
  if (clientKey) h['X-Parse-Client-Key'] = clientKey;
  if (token) h['X-Parse-Session-Token'] = token;
  if (data !== undefined) h['Content-Length'] = Buffer.byteLength(data);
  return new Promise((resolve, reject) => {
    const request = http.request({
      host: url.hostname, port: url.port, method, path: url.pathname + route, headers: h, localAddress: from,
    }, (response) => {
      let text = '';
      response.on('data', (chunk) => { text += chunk; });
      response.on('end', () => {
        let parsed = {};
        try { parsed = JSON.parse(text); } catch { parsed = { text }; }
        resolve({ status: response.statusCode, body: parsed });
      });
    });
    request.on('error', reject);
    if (data !== undefined) request.write(data);
    request.end();
  });
}

async function signIn(base, from) {
  const answer = await send(base, from, 'POST', '/users', { body: { authData: { anonymous: { id: crypto.randomUUID() } } } });
  assert.ok(answer.status === 200 || answer.status === 201, JSON.stringify(answer.body));
  return answer.body;
}

const server = () => instances[0] || balancer;
const limitOf = (path, method) => WRITE_ROUTES.find(([p, m]) => m.includes(method) && p.test(path));
const unique = () => `n${Math.floor(Math.random() * 1e9)}`;

// Sends `n` requests and gives how many got through (any answer but 429).
async function through(n, sendOne) {
  let passed = 0;
  for (let i = 0; i < n; ++i) {
    const answer = await sendOne(i);
    if (answer.status !== 429) passed += 1;
    else assert.equal(answer.body.code, 100);
  }
  return passed;
}

test('the servers are up', () => {
  assert.ok(appId && server(), 'PARSE_APP_ID and PARSE_URL are not set: start the servers with scripts/backend-up');
});

test('no spelling of a write route gets past its limit per address', async () => {
  const cases = [
    // [what, route, path of its limit, a request]
    ['sign in', '/users', (from) => send(server(), from, 'POST', '/users', { body: { authData: { anonymous: { id: crypto.randomUUID() } } } })],
    ['sign in as a class', '/users', (from) => send(server(), from, 'POST', '/classes/_User', { body: { authData: { anonymous: { id: crypto.randomUUID() } } } })],
    ['feedback', '/classes/FeedBack', (from) => send(server(), from, 'POST', '/classes/FeedBack', { body: { Text: 'hi', Name: 'x' } })],
    ['feedback, encoded', '/classes/FeedBack', (from) => send(server(), from, 'POST', '/classes/%46eedBack', { body: { Text: 'hi', Name: 'x' } })],
    ['feedback, doubled slashes', '/classes/FeedBack', (from) => send(server(), from, 'POST', '//classes//FeedBack/', { body: { Text: 'hi', Name: 'x' } })],
    // A new player each time (signed in elsewhere), so only the limit per address can bite.
    ['a ranking record', '/classes/WorldRanking', async (from) => send(server(), from, 'POST', '/classes/WorldRanking',
      { body: { Score: 1, Name: 'x' }, token: (await signIn(server(), freshAddress())).sessionToken })],
    ['a cloud function', '/functions/countHigherScores', (from) => send(server(), from, 'POST', '/functions/countHigherScores', { body: { score: 1 } })],
  ];
  for (const [what, path, request] of cases) {
    const [, , perAddress] = limitOf(path, 'POST');
    const from = freshAddress();
    const passed = await through(perAddress + 5, () => request(from));
    assert.equal(passed, perAddress, `${what}: ${passed} of ${perAddress + 5} got through`);
  }
});

test('the two routes of signing in share one bucket', async () => {
  const from = freshAddress();
  const [, , perAddress] = limitOf('/users', 'POST');
  const body = () => ({ authData: { anonymous: { id: crypto.randomUUID() } } });
  const first = await through(perAddress, () => send(server(), from, 'POST', '/users', { body: body() }));
  assert.equal(first, perAddress);
  const second = await send(server(), from, 'POST', '/classes/_User', { body: body() });
  assert.equal(second.status, 429);
});

test('a player is limited across addresses, and players do not share a bucket', async () => {
  const player = await signIn(server(), freshAddress());
  const [, , , perUser] = limitOf('/classes/FeedBack', 'POST');
  const passed = await through(perUser + 3, () =>
    send(server(), freshAddress(), 'POST', '/classes/FeedBack', { body: { Text: 'hi', Name: 'x' }, token: player.sessionToken }));
  assert.equal(passed, perUser);
  const other = await signIn(server(), freshAddress());
  const answer = await send(server(), freshAddress(), 'POST', '/classes/FeedBack', { body: { Text: 'hi', Name: 'x' }, token: other.sessionToken });
  assert.equal(answer.status, 201, JSON.stringify(answer.body));
});

test('behind the balancer each client has its own bucket, whatever X-Forwarded-For it sends', async (t) => {
  if (instances.length < 2 || !balancer) return t.skip('one instance, no balancer');
  const [, , perAddress] = limitOf('/classes/FeedBack', 'POST');
  const from = freshAddress();
  const spoof = (i) => ({ 'X-Forwarded-For': `10.9.${i}.1` });
  const passed = await through(perAddress + 3, (i) =>
    send(balancer, from, 'POST', '/classes/FeedBack', { body: { Text: 'hi', Name: 'x' }, headers: spoof(i) }));
  assert.equal(passed, perAddress);
  const neighbour = await send(balancer, freshAddress(), 'POST', '/classes/FeedBack', { body: { Text: 'hi', Name: 'x' } });
  assert.equal(neighbour.status, 201, JSON.stringify(neighbour.body));
});

test('the server sets the ACL on create and no client can change it', async () => {
  const from = freshAddress();
  const owner = await signIn(server(), from);
  const stranger = await signIn(server(), from);
  for (const acl of [undefined, { '*': { read: true, write: true } }]) {
    const body = { Score: 5, Name: 'owner' };
    if (acl) body.ACL = acl;
    const other = await signIn(server(), from);
    const created = await send(server(), from, 'POST', '/classes/WorldRanking', { body, token: other.sessionToken });
    assert.equal(created.status, 201, JSON.stringify(created.body));
    const id = created.body.objectId;
    const changed = await send(server(), from, 'PUT', `/classes/WorldRanking/${id}`, { body: { Score: 9999 }, token: stranger.sessionToken });
    assert.equal(changed.body.code, 101, `a stranger changed a record made with ACL ${JSON.stringify(acl)}`);
    const read = await send(server(), from, 'GET', `/classes/WorldRanking/${id}`);
    assert.equal(read.body.Score, 5);
    assert.deepEqual(read.body.ACL, { '*': { read: true }, [other.objectId]: { read: true, write: true } });
    const opened = await send(server(), from, 'PUT', `/classes/WorldRanking/${id}`, { body: { ACL: { '*': { read: true, write: true } } }, token: other.sessionToken });
    assert.equal(opened.body.code, 119, JSON.stringify(opened.body));
    const moved = await send(server(), from, 'PUT', `/classes/WorldRanking/${id}`, { body: { Owner: stranger.objectId }, token: other.sessionToken });
    assert.equal(moved.body.code, 119, JSON.stringify(moved.body));
  }
  void owner;
});

test('a player has one ranking record a season and finds it by owner', async () => {
  const from = freshAddress();
  const player = await signIn(server(), from);
  const first = await send(server(), from, 'POST', '/classes/WorldRanking', { body: { Score: 10, Name: 'once' }, token: player.sessionToken });
  assert.equal(first.status, 201);
  const second = await send(server(), from, 'POST', '/classes/WorldRanking', { body: { Score: 20, Name: 'twice' }, token: player.sessionToken });
  assert.equal(second.body.code, 137, JSON.stringify(second.body));
  const where = encodeURIComponent(JSON.stringify({ Owner: player.objectId }));
  const found = await send(server(), from, 'GET', `/classes/WorldRanking?where=${where}`);
  assert.deepEqual(found.body.results.map((r) => [r.objectId, r.Score]), [[first.body.objectId, 10]]);
});

test('control characters are a validation error and a batch is refused, never a server error', async () => {
  const from = freshAddress();
  const player = await signIn(server(), from);
  const cases = [
    ['NUL in a name', 'POST', '/classes/WorldRanking', { Score: 1, Name: 'a\u0000b' }, 142],
    ['a line feed in a name', 'POST', '/classes/WorldRanking', { Score: 1, Name: 'a\nb' }, 142],
    ['an escape in a name', 'POST', '/classes/FeedBack', { Text: 'ok', Name: 'a\u001Bb' }, 142],
    ['NUL in a text', 'POST', '/classes/FeedBack', { Text: 'a\u0000', Name: 'x' }, 142],
    ['a bell in a text', 'POST', '/classes/FeedBack', { Text: 'a\u0007', Name: 'x' }, 142],
    ['NUL in a sign-in id', 'POST', '/users', { authData: { anonymous: { id: 'a\u0000' } } }, 142],
    ['NUL in a query', 'GET', `/classes/WorldRanking?where=${encodeURIComponent('{"Name":"a\u0000"}')}`, undefined, 142],
    ['a batch', 'POST', '/batch', { requests: [{ method: 'POST', path: '/parse/classes/FeedBack', body: { Text: 'a', Name: 'b' } }] }, 119],
  ];
  for (const [what, method, route, body, code] of cases) {
    const answer = await send(server(), from, method, route, { body, token: player.sessionToken });
    assert.equal(answer.status, 400, `${what}: ${answer.status} ${JSON.stringify(answer.body)}`);
    assert.equal(answer.body.code, code, what);
  }
  const lines = await send(server(), from, 'POST', '/classes/FeedBack', { body: { Text: 'line one\nline two\ttab', Name: 'x' } });
  assert.equal(lines.status, 201, 'a text may hold line breaks');
});
