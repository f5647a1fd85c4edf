// Regolith Rush's online back end: one stateless Parse Server instance over PostgreSQL.
// Run as many instances as needed behind a load balancer; they share the database.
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

const path = require('path');

// Parse Server opens its default log folder when it is loaded, so say "none" before that.
process.env.PARSE_SERVER_LOGS_FOLDER = process.env.PARSE_LOGS_FOLDER || 'null';
const { ParseServer } = require('parse-server');
const schema = require('./schema');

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
  enableAnonymousUsers: true,
  maxLimit: 1000,
  logLevel: process.env.PARSE_LOG_LEVEL || 'warn',
  logsFolder: process.env.PARSE_LOGS_FOLDER || null,
  // Per address; loopback is exempt, so local tests and benchmarks are not limited.
  rateLimit: [
    { requestPath: '/classes/FeedBack', requestMethods: ['POST'], requestTimeWindow: 60000, requestCount: 10 },
    { requestPath: '/users', requestMethods: ['POST'], requestTimeWindow: 60000, requestCount: 20 },
  ],
};
if (process.env.PARSE_CLIENT_KEY) options.clientKey = process.env.PARSE_CLIENT_KEY;

ParseServer.startApp(options).catch((error) => {
  console.error('index.js: Parse Server failed to start:', error);
  process.exit(1);
});
