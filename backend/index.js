// Regolith Rush's online back end: one stateless Parse Server instance over PostgreSQL and Redis.
// Run as many instances as needed behind a load balancer; they share the database and Redis.
//
// Settings, all from the environment:
//   PARSE_APP_ID        application id the game sends                         (required)
//   PARSE_MASTER_KEY    master key, for administration only; never in a client (required)
//   PARSE_DATABASE_URI  postgres://USER:PASS@HOST:PORT/DB                       (required)
//   PARSE_CLIENT_KEY    client key every request must carry                     (optional)
//   PARSE_PORT          port to listen on                                       (default 1337)
//   PARSE_HOST          address to listen on                                    (default 127.0.0.1)
//   PARSE_SERVER_URL    the URL this server reaches itself at   (default http://127.0.0.1:PORT/parse)
//   PARSE_LOG_LEVEL     error, warn, info, verbose                              (default warn)
//   PARSE_LOGS_FOLDER   also write log files there                     (default: standard output only)
//   PARSE_REDIS_URL     redis://HOST:PORT: the shared cache of sessions and schema, and the rank index
//                       (unset: a cache per instance, ranks counted in the database; one instance only)
//   PARSE_TRUST_PROXY   the balancer's own addresses, whose X-Forwarded-For is believed: exactly them,
//                       e.g. 127.0.0.1 or 10.0.0.5,10.0.0.6, never a whole range clients share
//                       (unset: none, the connecting address is the client's; right for one instance,
//                       wrong behind a balancer: every player would be the balancer)
//   PARSE_SEASON        the ranking season, one record per player in each   (default 1)

const path = require('path');

// Parse Server opens its default log folder when it is loaded, so say "none" before that.
process.env.PARSE_SERVER_LOGS_FOLDER = process.env.PARSE_LOGS_FOLDER || 'null';
const { ParseServer, RedisCacheAdapter } = require('parse-server');
const schema = require('./schema');
const { rateLimiter } = require('./rate_limits');
const { requestGuard } = require('./request_guard');

function required(name) {
  const value = process.env[name];
  if (!value) {
    console.error(`index.js: ${name} is not set; see the settings at the top of this file`);
    process.exit(2);
  }
  return value;
}

const port = Number(process.env.PARSE_PORT || 1337);
const host = process.env.PARSE_HOST || '127.0.0.1';
const mountPath = '/parse';

const options = {
  appId: required('PARSE_APP_ID'),
  masterKey: required('PARSE_MASTER_KEY'),
  databaseURI: required('PARSE_DATABASE_URI'),
  serverURL: process.env.PARSE_SERVER_URL || `http://127.0.0.1:${port}${mountPath}`,
  port,
  host,
  mountPath,
  cloud: path.join(__dirname, 'cloud', 'main.js'),
  schema,
  allowClientClassCreation: false,
  // Cloud code's queries go over HTTP to serverURL: routed in process, this version fails in its router
  // ("Cannot convert undefined or null to object"), as every POST /batch did.
  directAccess: false,
  enableAnonymousUsers: true,
  maxLimit: 1000,
  logLevel: process.env.PARSE_LOG_LEVEL || 'warn',
  logsFolder: process.env.PARSE_LOGS_FOLDER || null,
  // Before Parse: the one spelling of each path, then the limits of every write route on it.
  middleware: [requestGuard, rateLimiter({ mount: mountPath, redisUrl: process.env.PARSE_REDIS_URL })],
};
if (process.env.PARSE_CLIENT_KEY) options.clientKey = process.env.PARSE_CLIENT_KEY;
// Sessions, users and the schema are cached; with several instances the cache must be one, or a change
// made through one instance goes unseen by the others until their own copies expire.
if (process.env.PARSE_REDIS_URL) {
  options.cacheAdapter = new RedisCacheAdapter({ url: process.env.PARSE_REDIS_URL });
}
if (process.env.PARSE_TRUST_PROXY) options.trustProxy = process.env.PARSE_TRUST_PROXY;

ParseServer.startApp(options).catch((error) => {
  console.error('index.js: Parse Server failed to start:', error);
  process.exit(1);
});
