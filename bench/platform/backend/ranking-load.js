// Simulated players against the ranking: each signs in anonymously, uploads a season best, then for a
// fixed time asks its rank (through the rank function and through the count query, side by side), the
// top 50, and now and then uploads again. Bounded in players and seconds; loopback servers only.
//
//   node ranking-load.js --players 50 --seconds 20 [--ask both|function|count]
// Settings from the environment, as scripts/backend-up prints them: PARSE_URL, PARSE_APP_ID,
// PARSE_CLIENT_KEY. Prints one JSON report on stdout.

const { parseArgs } = require('node:util');

const { values: args } = parseArgs({
  options: {
    players: { type: 'string', default: '50' },
    seconds: { type: 'string', default: '20' },
    'top-score': { type: 'string', default: '999000' },
    ask: { type: 'string', default: 'both' },
  },
});
const players = Math.min(Number(args.players), 1000);
const seconds = Math.min(Number(args.seconds), 300);
const topScore = Number(args['top-score']);
const askFunction = args.ask !== 'count';
const askCount = args.ask !== 'function';
const url = process.env.PARSE_URL || '';
if (!/^http:\/\/(127\.\d+\.\d+\.\d+|localhost|\[::1\]):\d+\//.test(url)) {
  console.error('ranking-load: PARSE_URL must be a loopback server of scripts/backend-up');
  process.exit(2);
}
const headers = { 'X-Parse-Application-Id': process.env.PARSE_APP_ID, 'Content-Type': 'application/json' };
if (process.env.PARSE_CLIENT_KEY) headers['X-Parse-Client-Key'] = process.env.PARSE_CLIENT_KEY;

const samples = new Map();  // "what/where" → latencies in ms
let errors = 0;
let requests = 0;
const firstErrors = [];

async function request(what, method, route, body, token) {
  const h = token ? { ...headers, 'X-Parse-Session-Token': token } : headers;
  const started = performance.now();
  let status = 0;
  let answer = null;
  try {
    const response = await fetch(url + route, { method, headers: h, body: body && JSON.stringify(body) });
    status = response.status;
    answer = await response.json();
  } catch (error) {
    answer = { error: error.message };
  }
  const ms = performance.now() - started;
  ++requests;
  if (status < 200 || status >= 300) {
    ++errors;
    if (firstErrors.length < 5) firstErrors.push(`${what}: ${status} ${JSON.stringify(answer)}`);
    return null;
  }
  if (!samples.has(what)) samples.set(what, []);
  samples.get(what).push(ms);
  return answer;
}

function percentile(sorted, p) {
  if (sorted.length === 0) return null;
  return sorted[Math.min(sorted.length - 1, Math.floor((p / 100) * sorted.length))];
}

async function player(index, until) {
  // Half the players near the bottom of the table, half near the top.
  const where = index % 2 === 0 ? 'bottom' : 'top';
  let score = where === 'bottom' ? 10 + index : topScore + index;
  const user = await request('sign in', 'POST', '/users', { authData: { anonymous: { id: crypto.randomUUID() } } });
  if (!user) return;
  const acl = { '*': { read: true }, [user.objectId]: { read: true, write: true } };
  const created = await request('upload', 'POST', '/classes/WorldRanking',
    { Score: score, Name: `load-${index}`, ACL: acl }, user.sessionToken);
  if (!created) return;
  const where1 = encodeURIComponent(JSON.stringify({ Score: { $gt: score } }));
  for (let round = 0; Date.now() < until; ++round) {
    if (askFunction) await request(`rank by function/${where}`, 'POST', '/functions/countHigherScores', { score });
    if (askCount) {
      await request(`rank by count query/${where}`, 'GET', `/classes/WorldRanking?where=${where1}&count=1&limit=0`);
    }
    await request('top 50', 'GET', '/classes/WorldRanking?order=-Score&limit=50');
    if (round % 5 === 4) {
      score += 1;
      await request('upload', 'PUT', `/classes/WorldRanking/${created.objectId}`, { Score: score }, user.sessionToken);
    }
  }
}

(async () => {
  const started = Date.now();
  const until = started + seconds * 1000;
  await Promise.all(Array.from({ length: players }, (_, i) => player(i, until)));
  const elapsed = (Date.now() - started) / 1000;
  const report = { players, ask: args.ask, seconds: Number(elapsed.toFixed(1)), requests, requestsPerSecond: Math.round(requests / elapsed), errors, latencyMs: {} };
  for (const [what, list] of [...samples.entries()].sort()) {
    list.sort((a, b) => a - b);
    report.latencyMs[what] = { n: list.length, p50: +percentile(list, 50).toFixed(2), p99: +percentile(list, 99).toFixed(2) };
  }
  if (firstErrors.length) report.firstErrors = firstErrors;
  console.log(JSON.stringify(report, null, 2));
  process.exit(errors === 0 ? 0 : 1);
})();
