// The Kaitai Struct description that quillmark layout --ksy writes, compiled by Kaitai Struct's
// own compiler into a JavaScript parser, reads the sample, the full game and 100 saves changed
// at random: every field's stored value is what quillmark json gives as its code or number, for
// every record the JSON lists.
//
//   node kaitai_test.js QUILLMARK MAKE_SAMPLE_SAVES NODE_MODULES
"use strict";
const assert = require("node:assert/strict");
const childProcess = require("node:child_process");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const test = require("node:test");

const [quillmark, makeSampleSaves, nodeModules] = process.argv.slice(2);
const yaml = require(path.join(nodeModules, "js-yaml"));
const compiler = require(path.join(nodeModules, "kaitai-struct-compiler"));
const KaitaiStream = require(path.join(nodeModules, "kaitai-struct", "KaitaiStream"));

const folder = fs.mkdtempSync(path.join(os.tmpdir(), "qmark-kaitai-"));
process.on("exit", () => fs.rmSync(folder, { recursive: true, force: true }));
const run = (...args) => childProcess.execFileSync(args[0], args.slice(1), { cwd: folder, maxBuffer: 1 << 28 });

// The characters of code page 437 the JSON writes a saved name's bytes as: 0x01-0x1F and 0x7F
// are the code page's pictures; 0x80-0xFF its letters, signs and box drawing.
const LOW = "\u263A\u263B\u2665\u2666\u2663\u2660\u2022\u25D8\u25CB\u25D9\u2642\u2640\u266A\u266B\u263C" +
    "\u25BA\u25C4\u2195\u203C\u00B6\u00A7\u25AC\u21A8\u2191\u2193\u2192\u2190\u221F\u2194\u25B2\u25BC";
const HIGH = "ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒáíóúñÑªº¿⌐¬½¼¡«»░▒▓│┤╡╢╖╕╣║╗╝╜╛┐└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀" +
    "αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00A0";
function codePage437(bytes) {
    let text = "";
    for (const byte of bytes) {
        if (byte === 0) break;
        if (byte < 0x20) text += LOW[byte - 1];
        else if (byte === 0x7f) text += "\u2302";
        else if (byte < 0x80) text += String.fromCharCode(byte);
        else text += HIGH[byte - 0x80];
    }
    return text;
}

// Where the JSON keeps each entry of a list field: its list, and the stored code in each entry.
// A list field of the layout that is not here has no known place in the JSON, and fails.
const LIST_PLACES = {
    "wizards.spellbooks": ["spellbooks", (e) => e.count],
    "wizards.abilities": ["abilities", (e) => e.value],
    "wizards.items_owned": ["items_owned", (e) => e.index],
    "wizards.spells": ["spells", (e) => e.state.code],
    "heroes.item_index": ["items", (e) => e.index],
    "heroes.slot_type": ["items", (e) => e.slot_type.code],
    "items.bonuses": ["bonuses", (e) => e.value],
    "cities.buildings": ["buildings", (e) => e.state.code],
    "cities.enchantments": ["enchantments", (e) => e.caster.code],
};

// The stored values a list field's JSON gives, one per entry.
function jsonList(record, table, field) {
    if (field.type === "bits") {
        // One entry a bit: byte and bit counted from 1, held or not.
        const bytes = new Array(field.count).fill(0);
        for (const bit of record[field.name]) if (bit.held) bytes[bit.byte - 1] |= 1 << (bit.bit - 1);
        return bytes;
    }
    const place = LIST_PLACES[`${table}.${field.name}`];
    assert.ok(place, `${table}.${field.name}: a list the test does not know in the JSON`);
    return record[place[0]].map(place[1]);
}

function jsonScalar(record, field) {
    const value = record[field.name];
    if (field.type === "bits" || typeof value === "number") return value;
    assert.ok(value !== null && typeof value === "object" && "code" in value, `${field.name}: ${JSON.stringify(value)}`);
    return value.code;
}

// The JavaScript the compiler writes names a field in camel case: banner_color is bannerColor.
const camelCase = (name) => name.replace(/_([a-z0-9])/g, (_, c) => c.toUpperCase());

function parsedValue(parsed, field) {
    const value = parsed[camelCase(field.name)];
    if (field.type === "text") return codePage437(value);
    if (field.count > 1 && field.stride !== field.size) return value.map((entry) => entry.value);
    return value;
}

// The record the parser read for a record of the JSON: hero i is slot i % 6 of wizard i / 6.
function parsedRecord(game, table, index, layout) {
    if (table === "heroes") {
        const perGroup = layout.tables.find((t) => t.name === "heroes").per_group;
        return game.wizards[Math.floor(index / perGroup)].heroes[index % perGroup];
    }
    return game[table][index];
}

// Saves changed at random from the two the sample's maker writes, with a fixed seed: bytes of
// the record tables set to any value, so that records are left out and kept in every way.
function changedSaves(sources, count) {
    let seed = 35;
    const next = (bound) => {
        seed = (seed * 1103515245 + 12345) % 2147483648;
        return seed % bound;
    };
    const saves = [];
    for (let n = 0; n < count; ++n) {
        const save = Buffer.from(sources[n % sources.length]);
        for (let change = 1 + next(400); change > 0; --change) save[2536 + next(save.length - 2536)] = next(256);
        saves.push(save);
    }
    return saves;
}

test("the compiled description reads every field as quillmark json gives it", async () => {
    run(makeSampleSaves, "sample", "full");
    run(quillmark, "layout", "--ksy", "-o", "saved_game.ksy");
    const layout = JSON.parse(run(quillmark, "layout", "--json"));
    const files = await compiler.compile("javascript", yaml.load(fs.readFileSync(path.join(folder, "saved_game.ksy"), "utf8")), null, false);
    const source = files["SavedGame.js"];
    assert.ok(source, `the compiler wrote ${Object.keys(files)}`);
    const module = { exports: {} };
    new Function("exports", "require", source)(module.exports, (name) => {
        assert.equal(name, "kaitai-struct/KaitaiStream");
        return KaitaiStream;
    });
    const SavedGame = module.exports.SavedGame;

    const sources = ["sample/SAVE1.GAM", "sample/SAVE2.GAM", "full/SAVE1.GAM"];
    const saves = sources.map((name) => fs.readFileSync(path.join(folder, name)));
    saves.push(...changedSaves(saves, 100));
    let compared = 0;
    for (let n = 0; n < saves.length; ++n) {
        const name = `${n}.gam`;
        fs.writeFileSync(path.join(folder, name), saves[n]);
        const json = JSON.parse(run(quillmark, "json", name));
        const game = new SavedGame(new KaitaiStream(saves[n]));
        for (const table of layout.tables) {
            for (const record of json[table.name]) {
                const parsed = parsedRecord(game, table.name, record.index, layout);
                for (const field of table.fields) {
                    const where = `${name}: ${table.name}[${record.index}].${field.name}`;
                    const expected = field.type === "text" ? record[field.name]
                        : field.count > 1 ? jsonList(record, table.name, field) : jsonScalar(record, field);
                    assert.deepEqual(parsedValue(parsed, field), expected, where);
                    ++compared;
                }
            }
        }
    }
    // Every table has records in use in these saves, so every field was compared.
    for (const table of layout.tables) assert.ok(table.fields.length > 0);
    assert.ok(compared > 100000, `${compared} fields compared`);
});
