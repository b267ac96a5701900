// Each record's bytes on the page, and the panel and script that show them.
#include "page/record_bytes.hpp"

#include <string>

#include "layout/layout_outputs.hpp"
#include "layout/record_hex.hpp"

// Adds an attribute to a tag that the caller has open: write_record_table calls it after the row's
// id, owner and class and before the closing ">". The leading space separates it from the
// attribute before it, and the tag is left open.
void write_row_bytes(OutputWriter& out, GameTable table, std::size_t index, const GameTables& tables) {
    out.text(" data-hex=\"");
    // Two characters for each byte, read or not, keep positions fixed: byte 5 is at characters 10
    // and 11, which is how the script cuts it out. Digits and dots need no escaping inside the
    // quotes.
    out.text(record_hex(table, index, tables));
    out.text("\"");
}

// Writes the two things BYTES_SCRIPT depends on: the record layout as JSON, which the browser does
// not run because of its type, and one empty panel shared by all rows. The layout is written once
// for the page, while each row carries just its own bytes.
void write_bytes_panel(OutputWriter& out) {
    // The layout's JSON holds no "<", so no "</script>" can end its element early.
    out.text("<script type=\"application/json\" id=\"layout-data\">\n");
    // The script reads the tables' names and record sizes and the fields' names, offsets, sizes,
    // counts, strides and types, so it can do without the vocabularies.
    out.lines(layout_json(/*vocabularies=*/false));
    // The panel starts hidden, and the script shows it when a row's index is clicked. The script
    // looks up bytes-hex, bytes-fields, bytes-title and bytes-close by these names and uses them
    // unchecked, so renaming one here means renaming it there too. The escapes spell a middle dot
    // in UTF-8, twice, as the script draws an unread byte; the space after them also ends the last
    // escape, which would otherwise take in any hexadecimal digit that followed.
    out.text(
        "</script>\n<section class=\"bytes-view\" id=\"bytes-view\" hidden aria-labelledby=\"bytes-title\">"
        "<div class=\"bytes-head\"><h2 id=\"bytes-title\">Bytes</h2>"
        "<p class=\"bytes-hint\">Hover a field or a byte to mark the other; \xC2\xB7\xC2\xB7 is a byte "
        "that is not read.</p><button type=\"button\" class=\"bytes-close\">Close</button></div>"
        "<div class=\"bytes-body\"><pre class=\"bytes-hex\"></pre><ul class=\"bytes-fields\"></ul></div>"
        "</section>\n");
}

// The panel is fixed to the bottom at under half the window's height, so the table stays in view
// above it, and its z-index of 10 puts it over the page header's 3. No display is set on
// .bytes-view itself, because that would override the hidden attribute by which the panel is
// opened and closed. The mark on a field changes background, outline and weight, so it does not
// rest on colour alone.
extern const std::string_view BYTES_STYLE = R"css(td.index button.show-bytes {
  font: inherit; padding: 0 0.3em; border: 1px solid currentColor; border-radius: 3px;
  background: transparent; color: inherit; cursor: pointer; text-decoration: underline dotted;
}
.bytes-view {
  position: fixed; left: 0; right: 0; bottom: 0; max-height: 45vh; overflow: auto; z-index: 10;
  background: #ffffff; color: #111111; border-top: 3px solid #333333; padding: 0.5em 1em;
}
.bytes-head { display: flex; flex-wrap: wrap; gap: 0.5em 1em; align-items: baseline; }
.bytes-head h2 { margin: 0; font-size: 1.1em; }
.bytes-hint { margin: 0; flex: 1 1 20em; font-size: 0.9em; }
.bytes-close { font: inherit; }
.bytes-body { display: flex; flex-wrap: wrap; gap: 0.5em 2em; }
.bytes-hex { margin: 0; font-family: "DejaVu Sans Mono", monospace; line-height: 1.5; }
.bytes-hex .unread { color: #555555; }
.bytes-fields { margin: 0; padding: 0; list-style: none; font-family: "DejaVu Sans Mono", monospace; }
.bytes-view .marked { background: #ffe08a; color: #000000; outline: 2px solid #000000; font-weight: bold; }
)css";

// A row id such as "units-12" is split at its last dash into table and index. Bytes 2C 01 give 44
// + 1 * 256 = 300; for a type starting with "s", FF FF gives 65535, which is at least 32768, so
// 65536 is taken off to leave -1. A field with an unread byte shows no value. Where fields
// overlap, a byte belongs to the last numeric field that covers it, and a text field takes just
// the bytes not yet claimed. Field and byte share a data-field number, which lets hovering over
// either mark both.
extern const std::string_view BYTES_SCRIPT = R"js("use strict";
(() => {
  const data = document.getElementById("layout-data");
  const panel = document.getElementById("bytes-view");
  if (!data || !panel) return;
  const layout = JSON.parse(data.textContent);
  const hexBox = panel.querySelector(".bytes-hex");
  const list = panel.querySelector(".bytes-fields");
  const title = panel.querySelector("#bytes-title");
  const marking = (id, on) => {
    for (const element of panel.querySelectorAll('[data-field="' + id + '"]')) element.classList.toggle("marked", on);
  };
  // A number's stored value from its bytes, little-endian; a text's characters up to a zero byte.
  const valueOf = (hex, at, field) => {
    const bytes = [];
    for (let b = 0; b < field.size; ++b) bytes.push(parseInt(hex.substr(2 * (at + b), 2), 16));
    if (bytes.some(Number.isNaN)) return "";
    if (field.type === "text") {
      const end = bytes.indexOf(0);
      return '"' + bytes.slice(0, end < 0 ? bytes.length : end)
        .map((byte) => (byte >= 32 && byte < 127 ? String.fromCharCode(byte) : "\u00B7")).join("") + '"';
    }
    let value = bytes.reduceRight((sum, byte) => sum * 256 + byte, 0);
    const bits = 8 * field.size;
    if (field.type.startsWith("s") && value >= 2 ** (bits - 1)) value -= 2 ** bits;
    return String(value);
  };
  const show = (tableName, index, hex) => {
    const table = layout.tables.find((t) => t.name === tableName);
    if (!table) return;
    const owner = new Array(table.record_size).fill(-1);
    list.replaceChildren();
    let id = 0;
    for (const field of table.fields) {
      for (let entry = 0; entry < field.count; ++entry, ++id) {
        const at = field.offset + entry * field.stride;
        for (let b = 0; b < field.size; ++b) if (owner[at + b] < 0 || field.type !== "text") owner[at + b] = id;
        const item = document.createElement("li");
        item.dataset.field = id;
        item.textContent = field.name + (field.count > 1 ? "[" + entry + "]" : "") + " @" + at + " " + field.type +
          " = " + valueOf(hex, at, field);
        list.append(item);
      }
    }
    hexBox.replaceChildren();
    for (let line = 0; line < table.record_size; line += 16) {
      hexBox.append(String(line).padStart(5, " ") + " ");
      for (let at = line; at < Math.min(line + 16, table.record_size); ++at) {
        const byte = document.createElement("span");
        const text = hex.substr(2 * at, 2);
        byte.textContent = text === ".." ? "\u00B7\u00B7" : text;
        // A byte of a record inside this one (a wizard's hero slots) is read, by the other's fields.
        if (text === "..") byte.className = "unread";
        else if (owner[at] >= 0) byte.dataset.field = owner[at];
        hexBox.append(byte, at + 1 < Math.min(line + 16, table.record_size) ? " " : "");
      }
      hexBox.append("\n");
    }
    title.textContent = "Bytes of " + tableName + "[" + index + "]";
    panel.hidden = false;
  };
  panel.addEventListener("mouseover", (event) => {
    const field = event.target.closest("[data-field]");
    if (field) marking(field.dataset.field, true);
  });
  panel.addEventListener("mouseout", (event) => {
    const field = event.target.closest("[data-field]");
    if (field) marking(field.dataset.field, false);
  });
  panel.querySelector(".bytes-close").addEventListener("click", () => { panel.hidden = true; });
  for (const button of document.querySelectorAll("button.show-bytes")) {
    button.addEventListener("click", () => {
      const row = button.closest("tr");
      const dash = row.id.lastIndexOf("-");
      show(row.id.slice(0, dash), row.id.slice(dash + 1), row.dataset.hex);
    });
  }
})();
)js";
