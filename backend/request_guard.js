// What every request passes before Parse Server sees it (index.js installs it in front of the mount
// path). Parse's own rate limits match the raw path, so without this a percent-encoded class name
// (/classes/%46eedBack) or the second name of a route (/classes/_User for /users) walked around them;
// and some bad input reached PostgreSQL and answered 500.
//
//   normalisedPath(path)   the one spelling of a route the rate limits are written for
//   requestGuard           the middleware: rewrites the path, refuses /batch and NUL characters

const MOUNT = '/parse';
const MAX_BODY_BYTES = 1 << 20;  // records and feedback are a few kilobytes at most

// Parse serves these system classes under /classes/_X and under their own route as well.
const SYSTEM_CLASS_ROUTES = {
  _User: 'users',
  _Session: 'sessions',
  _Installation: 'installations',
  _Role: 'roles',
};

function decodeSegment(segment) {
  try {
    return decodeURIComponent(segment);
  } catch {
    return segment;  // malformed escapes: left for Parse to refuse
  }
}

// "/parse//classes/%5FUser/x/" → "/parse/users/x". Segments are decoded (which is what Parse's router
// does before it routes), empty ones dropped, and a system class's second route folded into its first.
function normalisedPath(path) {
  const segments = path.split('/').filter((s) => s !== '').map(decodeSegment);
  const classes = segments.findIndex((s) => s.toLowerCase() === 'classes');
  if (classes >= 0 && SYSTEM_CLASS_ROUTES[segments[classes + 1]]) {
    segments.splice(classes, 2, SYSTEM_CLASS_ROUTES[segments[classes + 1]]);
  }
  return '/' + segments.map((s) => encodeURIComponent(s)).join('/');
}

function refuse(response, status, code, error) {
  response.status(status).json({ code, error });
}

// NUL can never be stored in PostgreSQL text; anywhere in a request it is bad input, not a server
// error. The other control characters are refused where they matter, in names and texts (cloud code).
function holdsNul(text) {
  return text.includes('\u0000') || /\\u0000/i.test(text) || /%00/.test(text);
}

function readBody(request) {
  return new Promise((resolve, reject) => {
    const chunks = [];
    let size = 0;
    request.on('data', (chunk) => {
      size += chunk.length;
      if (size > MAX_BODY_BYTES) {
        reject(Object.assign(new Error('too large'), { tooLarge: true }));
        request.destroy();
        return;
      }
      chunks.push(chunk);
    });
    request.on('end', () => resolve(Buffer.concat(chunks)));
    request.on('error', reject);
  });
}

async function requestGuard(request, response, next) {
  if (!request.path.startsWith(MOUNT + '/') && request.path !== MOUNT) return next();
  const at = request.url.indexOf('?');
  const query = at >= 0 ? request.url.slice(at) : '';
  const path = normalisedPath(request.path);
  if (holdsNul(query) || holdsNul(request.path)) return refuse(response, 400, 142, 'NUL characters are not allowed');
  const isMaster = Boolean(request.headers['x-parse-master-key']);
  // The game never batches, and a batch answered 500 here; only administration may.
  if (path === MOUNT + '/batch' && !isMaster) {
    return refuse(response, 400, 119, 'batch requests are not available');
  }
  request.url = path + query;

  const type = String(request.headers['content-type'] || '');
  const hasBody = request.headers['transfer-encoding'] !== undefined || Number(request.headers['content-length'] || 0) > 0;
  if (!hasBody || type.startsWith('multipart/form-data')) return next();
  let raw;
  try {
    raw = await readBody(request);
  } catch (error) {
    if (error.tooLarge) return refuse(response, 413, 130, 'request too large');
    return refuse(response, 400, 107, 'the request could not be read');
  }
  const text = raw.toString('utf8');
  if (holdsNul(text)) return refuse(response, 400, 142, 'NUL characters are not allowed');
  try {
    // Parsed here since the stream is read; Parse's own JSON reader then finds it done.
    request.body = text.length > 0 ? JSON.parse(text) : {};
  } catch {
    return refuse(response, 400, 107, 'invalid JSON');
  }
  return next();
}

module.exports = { requestGuard, normalisedPath, MOUNT };
