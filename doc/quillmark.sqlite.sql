-- The database quillmark sqlite writes, version 2 of its schema (PRAGMA user_version).
-- A row per saved game in saves, and a table per record kind and per list of a record.
-- A record's key is idx; a coded field is x_code (the code as stored) and x (its name); a
-- reference to another record is x_index and x (its name) where it has one; a list's table
-- is keyed by save, the record's number (wizard_index, city_index...) and entry, the
-- entry's place in the list. Other columns are named as quillmark json names the fields.
-- Printed by quillmark sqlite --schema.

CREATE TABLE saves (
  id INTEGER PRIMARY KEY,         -- the save's key in every other table
  file TEXT NOT NULL,             -- the path as given the first time it was added
  bytes INTEGER NOT NULL,         -- the file's length
  sha256 TEXT NOT NULL UNIQUE,    -- SHA-256 of every byte of it, in hexadecimal: a save is added once
  modified TEXT NOT NULL,         -- when it was last written, UTC: 2026-12-24T21:03:12Z
  modified_ns INTEGER NOT NULL,   -- the same in nanoseconds since 1970-01-01 00:00 UTC
  missing_bytes INTEGER NOT NULL, -- bytes a short file lacks, read as 0
  format TEXT NOT NULL            -- the layout of quillmark json the fields follow
);

-- A row per wizard in use, keyed by its save and its place in its table.
CREATE TABLE wizards (
  save INTEGER NOT NULL REFERENCES saves(id),
  idx INTEGER NOT NULL,
  name TEXT,
  portrait_code INTEGER,
  portrait TEXT,
  banner_color_code INTEGER,
  banner_color TEXT,
  personality_code INTEGER,
  personality TEXT,
  objective_code INTEGER,
  objective TEXT,
  fame INTEGER,
  circle_x INTEGER,
  circle_y INTEGER,
  circle_plane_code INTEGER,
  circle_plane TEXT,
  mana_crystals INTEGER,
  casting_skill INTEGER,
  skill_points INTEGER,
  gold INTEGER,
  researching_code INTEGER,
  researching TEXT,
  PRIMARY KEY (save, idx)
) WITHOUT ROWID;

-- The spellbooks of each wizard: a row per entry, keyed by its save, the wizard and the entry's place.
CREATE TABLE spellbooks (
  save INTEGER NOT NULL REFERENCES saves(id),
  wizard_index INTEGER NOT NULL,
  entry INTEGER NOT NULL,
  realm_code INTEGER,
  realm TEXT,
  count INTEGER,
  PRIMARY KEY (save, wizard_index, entry)
) WITHOUT ROWID;

-- The abilities of each wizard: a row per entry, keyed by its save, the wizard and the entry's place.
CREATE TABLE abilities (
  save INTEGER NOT NULL REFERENCES saves(id),
  wizard_index INTEGER NOT NULL,
  entry INTEGER NOT NULL,
  ability_code INTEGER,
  ability TEXT,
  value INTEGER,
  held INTEGER,
  PRIMARY KEY (save, wizard_index, entry)
) WITHOUT ROWID;

-- The items_owned of each wizard: a row per entry, keyed by its save, the wizard and the entry's place.
CREATE TABLE items_owned (
  save INTEGER NOT NULL REFERENCES saves(id),
  wizard_index INTEGER NOT NULL,
  entry INTEGER NOT NULL,
  item_index INTEGER,
  item TEXT,
  PRIMARY KEY (save, wizard_index, entry)
) WITHOUT ROWID;

-- The spells of each wizard: a row per entry, keyed by its save, the wizard and the entry's place.
CREATE TABLE spells (
  save INTEGER NOT NULL REFERENCES saves(id),
  wizard_index INTEGER NOT NULL,
  entry INTEGER NOT NULL,
  spell_code INTEGER,
  spell TEXT,
  state_code INTEGER,
  state TEXT,
  PRIMARY KEY (save, wizard_index, entry)
) WITHOUT ROWID;

-- A row per hero in use, keyed by its save and its place in its table.
CREATE TABLE heroes (
  save INTEGER NOT NULL REFERENCES saves(id),
  idx INTEGER NOT NULL,
  wizard_index INTEGER,
  slot INTEGER,
  unit_index INTEGER,
  name TEXT,
  unit_type_code INTEGER,
  unit_type TEXT,
  PRIMARY KEY (save, idx)
) WITHOUT ROWID;

-- The items of each hero: a row per entry, keyed by its save, the hero and the entry's place.
CREATE TABLE hero_entry_items (
  save INTEGER NOT NULL REFERENCES saves(id),
  hero_index INTEGER NOT NULL,
  entry INTEGER NOT NULL,
  slot INTEGER,
  slot_type_code INTEGER,
  slot_type TEXT,
  item_index INTEGER,
  item TEXT,
  PRIMARY KEY (save, hero_index, entry)
) WITHOUT ROWID;

-- A row per item in use, keyed by its save and its place in its table.
CREATE TABLE items (
  save INTEGER NOT NULL REFERENCES saves(id),
  idx INTEGER NOT NULL,
  name TEXT,
  icon_code INTEGER,
  icon TEXT,
  slot_type_code INTEGER,
  slot_type TEXT,
  item_type_code INTEGER,
  item_type TEXT,
  cost INTEGER,
  spell_code INTEGER,
  spell TEXT,
  charges INTEGER,
  PRIMARY KEY (save, idx)
) WITHOUT ROWID;

-- The bonuses of each item: a row per entry, keyed by its save, the item and the entry's place.
CREATE TABLE bonuses (
  save INTEGER NOT NULL REFERENCES saves(id),
  item_index INTEGER NOT NULL,
  entry INTEGER NOT NULL,
  bonus_code INTEGER,
  bonus TEXT,
  value INTEGER,
  PRIMARY KEY (save, item_index, entry)
) WITHOUT ROWID;

-- The powers of each item: a row per entry, keyed by its save, the item and the entry's place.
CREATE TABLE powers (
  save INTEGER NOT NULL REFERENCES saves(id),
  item_index INTEGER NOT NULL,
  entry INTEGER NOT NULL,
  byte INTEGER,
  bit INTEGER,
  power TEXT,
  held INTEGER,
  PRIMARY KEY (save, item_index, entry)
) WITHOUT ROWID;

-- A row per city in use, keyed by its save and its place in its table.
CREATE TABLE cities (
  save INTEGER NOT NULL REFERENCES saves(id),
  idx INTEGER NOT NULL,
  name TEXT,
  race_code INTEGER,
  race TEXT,
  owner_code INTEGER,
  owner TEXT,
  size_code INTEGER,
  size TEXT,
  population INTEGER,
  farmers INTEGER,
  x INTEGER,
  y INTEGER,
  plane_code INTEGER,
  plane TEXT,
  nightshade INTEGER,
  PRIMARY KEY (save, idx)
) WITHOUT ROWID;

-- The enchantments of each city: a row per entry, keyed by its save, the city and the entry's place.
CREATE TABLE enchantments (
  save INTEGER NOT NULL REFERENCES saves(id),
  city_index INTEGER NOT NULL,
  entry INTEGER NOT NULL,
  enchantment_code INTEGER,
  enchantment TEXT,
  caster_code INTEGER,
  caster TEXT,
  PRIMARY KEY (save, city_index, entry)
) WITHOUT ROWID;

-- The buildings of each city: a row per entry, keyed by its save, the city and the entry's place.
CREATE TABLE buildings (
  save INTEGER NOT NULL REFERENCES saves(id),
  city_index INTEGER NOT NULL,
  entry INTEGER NOT NULL,
  building_code INTEGER,
  building TEXT,
  state_code INTEGER,
  state TEXT,
  PRIMARY KEY (save, city_index, entry)
) WITHOUT ROWID;

-- A row per unit in use, keyed by its save and its place in its table.
CREATE TABLE units (
  save INTEGER NOT NULL REFERENCES saves(id),
  idx INTEGER NOT NULL,
  owner_code INTEGER,
  owner TEXT,
  type_code INTEGER,
  type TEXT,
  hero_slot INTEGER,
  hero_index INTEGER,
  level_code INTEGER,
  level TEXT,
  experience INTEGER,
  x INTEGER,
  y INTEGER,
  plane_code INTEGER,
  plane TEXT,
  status_code INTEGER,
  status TEXT,
  dest_x INTEGER,
  dest_y INTEGER,
  moves_left INTEGER,
  total_moves INTEGER,
  damage INTEGER,
  dead INTEGER,
  weapon_type_code INTEGER,
  weapon_type TEXT,
  flags INTEGER,
  PRIMARY KEY (save, idx)
) WITHOUT ROWID;

-- The hero_items of each unit: a row per entry, keyed by its save, the unit and the entry's place.
CREATE TABLE hero_items (
  save INTEGER NOT NULL REFERENCES saves(id),
  unit_index INTEGER NOT NULL,
  entry INTEGER NOT NULL,
  slot INTEGER,
  slot_type_code INTEGER,
  slot_type TEXT,
  item_index INTEGER,
  item TEXT,
  PRIMARY KEY (save, unit_index, entry)
) WITHOUT ROWID;

-- The special_flags of each unit: a row per entry, keyed by its save, the unit and the entry's place.
CREATE TABLE special_flags (
  save INTEGER NOT NULL REFERENCES saves(id),
  unit_index INTEGER NOT NULL,
  entry INTEGER NOT NULL,
  bit INTEGER,
  flag TEXT,
  is_set INTEGER,
  PRIMARY KEY (save, unit_index, entry)
) WITHOUT ROWID;

-- The records left out although not empty, and why: a row per record.
CREATE TABLE left_out (
  save INTEGER NOT NULL REFERENCES saves(id),
  record_table TEXT NOT NULL,
  idx INTEGER NOT NULL,
  record_offset INTEGER,
  field TEXT,
  value INTEGER,
  condition TEXT,
  PRIMARY KEY (save, record_table, idx)
) WITHOUT ROWID;

CREATE INDEX saves_file ON saves (file, modified_ns);

CREATE INDEX heroes_wizard_index ON heroes (wizard_index, save);

CREATE INDEX cities_owner_code ON cities (owner_code, save);

CREATE INDEX enchantments_caster_code ON enchantments (caster_code, save);

CREATE INDEX units_owner_code ON units (owner_code, save);

CREATE VIEW latest_saves AS
  SELECT * FROM saves AS s
  WHERE NOT EXISTS (SELECT 1 FROM saves AS later WHERE later.file = s.file
    AND (later.modified_ns > s.modified_ns OR (later.modified_ns = s.modified_ns AND later.id > s.id)));

CREATE VIEW wizard_figures AS
  SELECT w.save, s.file, s.modified, w.idx AS wizard_index, w.name,
    w.banner_color_code, w.banner_color, w.fame, w.gold, w.mana_crystals, w.casting_skill,
    (SELECT count(*) FROM cities AS c WHERE c.save = w.save AND c.owner_code = w.idx) AS cities,
    (SELECT coalesce(sum(c.population), 0) FROM cities AS c
      WHERE c.save = w.save AND c.owner_code = w.idx) AS population,
    (SELECT count(*) FROM units AS u WHERE u.save = w.save AND u.owner_code = w.idx) AS units,
    (SELECT count(*) FROM heroes AS h WHERE h.save = w.save AND h.wizard_index = w.idx) AS heroes,
    (SELECT count(*) FROM items_owned AS o
      WHERE o.save = w.save AND o.wizard_index = w.idx AND o.item_index >= 0) AS items_owned,
    (SELECT count(*) FROM spells AS p
      WHERE p.save = w.save AND p.wizard_index = w.idx AND p.state_code = 2) AS spells_castable,
    w.researching_code, w.researching
  FROM wizards AS w JOIN saves AS s ON s.id = w.save;

CREATE VIEW city_owners AS
  SELECT c.save, s.file, c.idx AS city_index, c.name AS city, c.owner_code, c.owner,
    w.banner_color_code, w.banner_color
  FROM cities AS c JOIN saves AS s ON s.id = c.save
    LEFT JOIN wizards AS w ON w.save = c.save AND w.idx = c.owner_code;

CREATE VIEW units_by_owner AS
  SELECT u.save, s.file, u.owner_code, u.owner, u.type_code, u.type, count(*) AS units
  FROM units AS u JOIN saves AS s ON s.id = u.save
  GROUP BY u.save, u.owner_code, u.type_code;

PRAGMA application_id = 1364021835;
PRAGMA user_version = 2;
