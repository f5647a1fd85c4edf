// The classes the game uses, with their fields, permissions and indexes.
//
// Parse Server applies these at start-up and, with lockSchemas, refuses every schema change made while it
// runs. Once a class has class-level permissions, an operation left out of them is master-key only; an
// empty object ({}) says the same thing explicitly.

const nobody = {};
const anyone = { '*': true };
const signedIn = { requiresAuthentication: true };

const WorldRanking = {
  className: 'WorldRanking',
  fields: {
    Score: { type: 'Number', required: true },
    Name: { type: 'String', required: true },
    // Set by the server on create (cloud/ownership.js): the creating user's id and the season.
    Owner: { type: 'String' },
    Season: { type: 'String' },
  },
  indexes: {
    Score_1: { Score: 1 },
    Owner_1_Season_1: { Owner: 1, Season: 1 },
  },
  classLevelPermissions: {
    find: anyone,
    get: anyone,
    count: anyone,
    create: signedIn,
    // A signed-in player may update only records whose ACL gives them write access: their own.
    update: signedIn,
    delete: nobody,
    addField: nobody,
    protectedFields: {},
  },
};

const FeedBack = {
  className: 'FeedBack',
  fields: {
    Text: { type: 'String', required: true },
    Name: { type: 'String', required: true },
  },
  classLevelPermissions: {
    find: nobody,
    get: nobody,
    count: nobody,
    create: anyone,
    update: nobody,
    delete: nobody,
    addField: nobody,
    protectedFields: {},
  },
};

// Players sign in anonymously; nobody needs to list or count the user table.
const User = {
  className: '_User',
  classLevelPermissions: {
    find: nobody,
    count: nobody,
    get: anyone,
    create: anyone,
    update: anyone,
    delete: anyone,
    addField: nobody,
    protectedFields: { '*': ['email'] },
  },
};

module.exports = {
  definitions: [WorldRanking, FeedBack, User],
  lockSchemas: true,
  strict: true,
  deleteExtraFields: false,
  recreateModifiedFields: false,
};
