// The rate limits of every write route, per client address and per signed-in user, counted over the
// paths as request_guard.js spells them, in fixed windows of a minute. With Redis (PARSE_REDIS_URL) the
// counts are shared by every instance behind the balancer; without it each instance counts alone.
//
// Parse Server's own `rateLimit` option is not used: it matches the raw path, and with Redis all its
// limits share one counter per address, so every limit a request matched counted it again.
//
// Requests from 127.0.0.1 are exempt (local tools, tests, benchmarks). Behind the balancer every
// request comes from it, so `trustProxy` (index.js) must name it exactly, or every player would be the
// balancer: exempt, or all in one bucket.
//
//   WRITE_ROUTES          [path pattern, methods, per address, per user], first match wins
//   rateLimiter(options)  the middleware; answers 429 with code 100 past a limit

const { createClient } = require('redis');

const WINDOW_MS = 60000;
const WRITE_ROUTES = [
  [/^\/users$/, ['POST'], 20, 20],                        // sign in (also reached as /classes/_User)
  [/^\/login$/, ['POST', 'GET'], 20, 20],
  [/^\/classes\/FeedBack$/i, ['POST'], 10, 5],
  [/^\/classes\/WorldRanking$/i, ['POST'], 10, 3],        // one record per player and season
  [/^\/classes\/WorldRanking\/[^/]+$/i, ['PUT', 'DELETE'], 60, 30],
  [/^\/functions\/[^/]+$/, ['POST'], 120, 60],
  [/^\//, ['POST', 'PUT', 'DELETE'], 120, 60],             // anything else that writes
];

// A session token's user, looked up once a minute at most.
const userOfToken = new Map();
async function userIdOf(token) {
  if (!token) return null;
  const known = userOfToken.get(token);
  if (known && known.until > Date.now()) return known.userId;
  let userId = null;
  try {
    const session = await new Parse.Query('_Session').equalTo('sessionToken', token).first({ useMasterKey: true });
    userId = session?.get('user')?.id || null;
  } catch {
    userId = null;
  }
  if (userOfToken.size > 100000) userOfToken.clear();
  userOfToken.set(token, { userId, until: Date.now() + WINDOW_MS });
  return userId;
}

function memoryCounter() {
  const counts = new Map();
  return async (key) => {
    const now = Date.now();
    const entry = counts.get(key);
    if (!entry || entry.until <= now) {
      if (counts.size > 100000) counts.clear();
      counts.set(key, { n: 1, until: now + WINDOW_MS });
      return 1;
    }
    entry.n += 1;
    return entry.n;
  };
}

function redisCounter(url, fallback) {
  const client = createClient({ url });
  client.on('error', () => {});  // reconnects by itself; meanwhile each instance counts alone
  client.connect().catch(() => {});
  return async (key) => {
    if (!client.isReady) return fallback(key);
    try {
      const n = await client.incr(key);
      if (n === 1) await client.pExpire(key, WINDOW_MS);
      return n;
    } catch {
      return fallback(key);
    }
  };
}

function rateLimiter({ mount, redisUrl }) {
  const local = memoryCounter();
  const count = redisUrl ? redisCounter(redisUrl, local) : local;
  return async (request, response, next) => {
    if (!request.path.startsWith(mount + '/')) return next();
    if (request.ip === '127.0.0.1' || request.ip === '::ffff:127.0.0.1') return next();
    const route = request.path.slice(mount.length);
    const index = WRITE_ROUTES.findIndex(([pattern, methods]) => methods.includes(request.method) && pattern.test(route));
    if (index < 0) return next();
    const [, , perAddress, perUser] = WRITE_ROUTES[index];
    const window = Math.floor(Date.now() / WINDOW_MS);
    const userId = await userIdOf(request.headers['x-parse-session-token']);
    const over = [];
    over.push((await count(`rr:rate:${index}:ip:${request.ip}:${window}`)) > perAddress);
    if (userId) over.push((await count(`rr:rate:${index}:user:${userId}:${window}`)) > perUser);
    if (over.some(Boolean)) {
      response.status(429).json({ code: 100, error: 'Too many requests' });
      return;
    }
    next();
  };
}

module.exports = { rateLimiter, WRITE_ROUTES, WINDOW_MS };
