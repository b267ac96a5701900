// The page's scripts: sorting a table by a column, filtering it by owner, and going from a marker
// on the map to the rows of its records; and the layout every page shares, the history's too.
#include <string_view>

#include "page/page_assets.hpp"

// The first click on a heading sorts upwards, the next one downwards. Upwards, cells with a number
// come before those without; downwards the whole comparison is reversed, so they come last. A tie
// falls back on the row's place at the time of the click, so sorting by one column and then
// another keeps the first order within equal values. The filter compares data-owner with the
// option's value, where an empty value shows every row. A marker's table "units" and index "12"
// lead to the row "units-12"; if one of its rows is filtered out, the filter is first reset to
// all.
extern const std::string_view PAGE_SCRIPT = R"js("use strict";
(() => {
  // Numbers inside texts sort as numbers: "9X" before "10X", "Slot 2" before "Slot 10".
  const collator = new Intl.Collator("en", { numeric: true, sensitivity: "base" });
  // A cell sorts by its key when it has one (a rank, a size), else by its text; a text that
  // begins with a number, a sign too, by that number first.
  const cellKey = (row, column) => {
    const cell = row.cells[column];
    const text = cell.textContent.trim();
    const number = cell.dataset.key !== undefined ? Number(cell.dataset.key) : parseFloat(text);
    return { text, number: /^[-+]?\d/.test(text) || cell.dataset.key !== undefined ? number : NaN };
  };
  const compare = (a, b) => {
    if (!Number.isNaN(a.number) && !Number.isNaN(b.number) && a.number !== b.number) return a.number - b.number;
    if (Number.isNaN(a.number) !== Number.isNaN(b.number)) return Number.isNaN(a.number) ? 1 : -1;
    return collator.compare(a.text, b.text);
  };

  for (const table of document.querySelectorAll("table.sortable")) {
    const body = table.tBodies[0];
    const headings = [...table.tHead.rows[0].cells];
    headings.forEach((heading, column) => {
      heading.querySelector("button").addEventListener("click", () => {
        const ascending = heading.getAttribute("aria-sort") !== "ascending";
        for (const other of headings) other.removeAttribute("aria-sort");
        heading.setAttribute("aria-sort", ascending ? "ascending" : "descending");
        const direction = ascending ? 1 : -1;
        // Rows that tie keep their table order, whichever way the column goes.
        const rows = [...body.rows].map((row, place) => ({ row, place, key: cellKey(row, column) }));
        rows.sort((a, b) => direction * compare(a.key, b.key) || a.place - b.place);
        body.append(...rows.map((entry) => entry.row));
      });
    });
  }

  const showOwner = (select) => {
    const table = document.getElementById(select.dataset.table);
    const rows = [...table.tBodies[0].rows];
    let shown = 0;
    for (const row of rows) {
      row.hidden = select.value !== "" && row.dataset.owner !== select.value;
      if (!row.hidden) shown += 1;
    }
    select.closest(".section-head").querySelector(".shown").textContent = shown + " of " + rows.length;
  };
  for (const select of document.querySelectorAll("select.owner-filter")) {
    select.addEventListener("change", () => showOwner(select));
  }

  // A marker names its table and its records' indexes; its rows are picked out and shown.
  for (const marker of document.querySelectorAll(".world-map [data-table]")) {
    marker.addEventListener("click", () => {
      const table = marker.dataset.table;
      const rows = marker.dataset.index.split(" ")
        .map((index) => document.getElementById(table + "-" + index))
        .filter((row) => row !== null);
      if (rows.length === 0) return;
      const select = document.querySelector('select.owner-filter[data-table="' + table + '-table"]');
      if (select && rows.some((row) => row.hidden)) {
        select.value = "";
        showOwner(select);
      }
      for (const picked of document.querySelectorAll("tr.picked")) picked.classList.remove("picked");
      for (const row of rows) row.classList.add("picked");
      rows[0].scrollIntoView({ behavior: "smooth", block: "center" });
    });
  }
})();
)js";

// Headings the navigation leads to kept clear of the header, and a table that is wider than its
// box folded into a card for each row.
extern const std::string_view PAGE_LAYOUT_SCRIPT = R"js("use strict";
(() => {
  // A heading the navigation leads to lands below the header, however high its lines wrap it.
  const header = document.querySelector("header.top");
  if (header) {
    const keepClear = () => document.documentElement.style.setProperty("--header-height", header.offsetHeight + "px");
    new ResizeObserver(keepClear).observe(header);
    keepClear();
  }

  // A table wider than its box folds: each row a card of its cells, each named by its column's
  // heading, rather than a table that scrolls sideways inside the page. Looked at again whenever
  // the box's width changes (a section far down is laid out only once it comes near).
  for (const table of document.querySelectorAll(".table-wrap > table")) {
    const names = [...table.tHead.rows[0].cells].map((heading) => heading.textContent.replace(/\s+/g, " ").trim());
    for (const row of table.tBodies[0].rows)
      [...row.cells].forEach((cell, column) => { cell.dataset.label = names[column] || ""; });
    const box = table.parentElement;
    // The box scrolls (down, for a long table): a keyboard reaches it, and it is named after its section.
    if (!box.hasAttribute("tabindex")) {
      box.tabIndex = 0;
      box.setAttribute("role", "region");
      const heading = box.closest("section") && box.closest("section").querySelector("h2");
      if (heading) box.setAttribute("aria-label", heading.textContent.trim());
    }
    let width = -1;
    new ResizeObserver(() => {
      if (box.clientWidth === width || box.clientWidth === 0) return;
      width = box.clientWidth;
      table.classList.remove("folded");
      table.classList.toggle("folded", table.offsetWidth > box.clientWidth + 1);
    }).observe(box);
  }
})();
)js";
