-- The database quillmark sqlite writes: a row per saved game in saves, and a table per record
-- kind and per list, each row keyed by its save and its index. The columns are named as the
-- fields of quillmark json: a coded field is two columns, x_code (the code as stored) and x (its
-- name); a list the json command writes that has no table of its own is a column holding that
-- list as JSON text. quillmark sqlite creates these tables in a new database, from this file.

CREATE TABLE saves (
  id INTEGER PRIMARY KEY,         -- the save's key in every other table
  file TEXT NOT NULL,             -- the path as given the first time it was added
  bytes INTEGER NOT NULL,         -- the file's length
  sha256 TEXT NOT NULL UNIQUE,    -- SHA-256 of every byte of it, in hexadecimal: a save is added once
  modified TEXT NOT NULL,         -- when it was last written, UTC: 2026-12-24T21:03:12Z
  modified_ns INTEGER NOT NULL,   -- the same in nanoseconds since 1970-01-01 00:00 UTC
  missing_bytes INTEGER NOT NULL, -- bytes a short file lacks, read as 0
  format TEXT NOT NULL            -- the layout of quillmark json the columns follow
);

CREATE TABLE wizards (
  save INTEGER NOT NULL REFERENCES saves(id),
  "index" INTEGER NOT NULL,
  portrait_code INTEGER, portrait TEXT,
  name TEXT,
  banner_color_code INTEGER, banner_color TEXT,
  personality_code INTEGER, personality TEXT,
  objective_code INTEGER, objective TEXT,
  fame INTEGER,
  circle_x INTEGER, circle_y INTEGER,
  circle_plane_code INTEGER, circle_plane TEXT,
  spellbooks TEXT,       -- JSON: [{"realm": {"code", "name"}, "count"}, ...]
  abilities TEXT,        -- JSON: [{"ability": {"code", "name"}, "value", "held"}, ...]
  items_owned TEXT,      -- JSON: [{"index", "name"}, ...], a negative index for none
  mana_crystals INTEGER,
  casting_skill INTEGER,
  skill_points INTEGER,
  gold INTEGER,
  researching_code INTEGER, researching TEXT,
  PRIMARY KEY (save, "index")
);

-- The spells of each wizard: a row per spell, with its state.
CREATE TABLE spells (
  save INTEGER NOT NULL REFERENCES saves(id),
  wizard INTEGER NOT NULL,
  spell INTEGER NOT NULL,  -- the spell's code
  spell_name TEXT,
  state_code INTEGER, state TEXT,
  PRIMARY KEY (save, wizard, spell)
);

CREATE TABLE heroes (
  save INTEGER NOT NULL REFERENCES saves(id),
  "index" INTEGER NOT NULL,
  wizard INTEGER, slot INTEGER,
  unit_index INTEGER,
  name TEXT,
  unit_type_code INTEGER, unit_type TEXT,
  items TEXT,            -- JSON: [{"slot", "slot_type": {"code", "name"}, "index", "name"}, ...]
  PRIMARY KEY (save, "index")
);

CREATE TABLE items (
  save INTEGER NOT NULL REFERENCES saves(id),
  "index" INTEGER NOT NULL,
  name TEXT,
  icon_code INTEGER, icon TEXT,
  slot_type_code INTEGER, slot_type TEXT,
  item_type_code INTEGER, item_type TEXT,
  cost INTEGER,
  spell_code INTEGER, spell TEXT,
  charges INTEGER,
  powers TEXT,           -- JSON: [{"byte", "bit", "power", "held"}, ...]
  PRIMARY KEY (save, "index")
);

-- The bonuses of each item: a row per bonus.
CREATE TABLE bonuses (
  save INTEGER NOT NULL REFERENCES saves(id),
  item INTEGER NOT NULL,
  bonus INTEGER NOT NULL,  -- its place in the item's list
  value INTEGER,
  PRIMARY KEY (save, item, bonus)
);

CREATE TABLE cities (
  save INTEGER NOT NULL REFERENCES saves(id),
  "index" INTEGER NOT NULL,
  name TEXT,
  race_code INTEGER, race TEXT,
  x INTEGER, y INTEGER,
  plane_code INTEGER, plane TEXT,
  owner_code INTEGER, owner TEXT,
  size_code INTEGER, size TEXT,
  population INTEGER,
  farmers INTEGER,
  nightshade INTEGER,
  PRIMARY KEY (save, "index")
);

-- buildings of each city: a row per building.
CREATE TABLE buildings (
  save INTEGER NOT NULL REFERENCES saves(id),
  city INTEGER NOT NULL,
  building INTEGER NOT NULL,  -- the building's code
  building_name TEXT,
  state_code INTEGER, state TEXT,
  PRIMARY KEY (save, city, building)
);

-- enchantments of each city: a row per enchantment, its caster's owner index plus one as code.
CREATE TABLE enchantments (
  save INTEGER NOT NULL REFERENCES saves(id),
  city INTEGER NOT NULL,
  enchantment INTEGER NOT NULL,  -- the enchantment's number
  enchantment_name TEXT,
  caster_code INTEGER, caster TEXT,
  PRIMARY KEY (save, city, enchantment)
);

CREATE TABLE units (
  save INTEGER NOT NULL REFERENCES saves(id),
  "index" INTEGER NOT NULL,
  x INTEGER, y INTEGER,
  plane_code INTEGER, plane TEXT,
  owner_code INTEGER, owner TEXT,
  total_moves INTEGER,
  type_code INTEGER, type TEXT,
  hero_slot INTEGER,
  moves_left INTEGER,
  dest_x INTEGER, dest_y INTEGER,
  status_code INTEGER, status TEXT,
  level_code INTEGER, level TEXT,
  experience INTEGER,
  damage INTEGER,
  flags INTEGER,
  dead INTEGER,           -- 1 for true, 0 for false
  weapon_type_code INTEGER, weapon_type TEXT,
  special_flags TEXT,     -- JSON: [{"bit", "flag", "set"}, ...]
  hero_entry INTEGER,
  hero_items TEXT,        -- JSON, for a hero's unit
  PRIMARY KEY (save, "index")
);

-- The records left out although not empty, and why.
CREATE TABLE left_out (
  save INTEGER NOT NULL REFERENCES saves(id),
  "table" TEXT NOT NULL,
  "index" INTEGER NOT NULL,
  offset INTEGER,
  field TEXT,
  value INTEGER,
  condition TEXT,
  PRIMARY KEY (save, "table", "index")
);
