// The page's style: readable type on a calm background, the owners' colours kept strong, tables
// that fit their box from a narrow window to a wide one, folded into a card a row where they
// would not, and words broken only between words.
#include <string_view>

#include "page/page_assets.hpp"

// Owner colours arrive through --owner, set by the owner's class; without one, a row's edge is
// transparent and a card's is grey. The page header has z-index 3 to stay above the sticky table
// headings at 1. Until the script sets --header-height, a link's target stops 5.75rem below the
// top, 86.25 pixels at a 15-pixel root size. The rule for a picked row has the same weight as
// those for striped and hovered rows and wins by coming later. Folded rows are grids, which would
// override the hidden attribute, so the rule for tr[hidden] is needed for the owner filter to work
// there.
extern const std::string_view PAGE_STYLE = R"css(:root {
  color-scheme: light;
  --ink: #1f2937;
  --muted: #4b5563;
  --line: #e5e7eb;
  --paper: #ffffff;
  --page: #f6f5f1;
  --accent: #3b4a6b;
  font-family: "DejaVu Sans", "Segoe UI", system-ui, Helvetica, Arial, sans-serif;
  font-size: 15px;
  line-height: 1.45;
  color: var(--ink);
  background: var(--page);
}
* { box-sizing: border-box; }
body { margin: 0; }
header.top {
  position: sticky; top: 0; z-index: 3;
  display: flex; flex-wrap: wrap; align-items: baseline; gap: .25rem 1.5rem;
  padding: .75rem clamp(1rem, 3vw, 2.5rem);
  background: var(--accent); color: #fff;
  box-shadow: 0 1px 4px rgba(0, 0, 0, .2);
}
.kicker { margin: 0; font-size: .8rem; letter-spacing: .08em; text-transform: uppercase; opacity: .75; }
h1 { margin: 0; font-size: 1.35rem; font-weight: 700; overflow-wrap: anywhere; }
nav { display: flex; flex-wrap: wrap; gap: .35rem; margin-left: auto; }
nav a {
  color: #fff; text-decoration: none; padding: .2rem .65rem; border-radius: 999px;
  background: rgba(255, 255, 255, .12);
}
nav a:hover, nav a:focus-visible { background: rgba(255, 255, 255, .28); }
.count {
  display: inline-block; min-width: 1.6em; padding: 0 .4em; border-radius: 999px;
  font-size: .8em; font-weight: 600; text-align: center;
  background: rgba(0, 0, 0, .08);
}
nav .count { background: rgba(0, 0, 0, .28); }
main { padding: 1rem clamp(1rem, 3vw, 2.5rem) 3rem; max-width: 2400px; margin: 0 auto; }
/* The header's height, kept by the script however its lines wrap: what the navigation leads to lands below it. */
section, [id] { scroll-margin-top: calc(var(--header-height, 5rem) + .75rem); }
section { margin: 1.5rem 0 2.5rem; }
/* A browser lays a section out once it comes near the screen: a large game opens at once. */
section.records { content-visibility: auto; contain-intrinsic-size: auto 900px; }
h2 { margin: 0 0 .6rem; font-size: 1.25rem; }
figure { margin: 0; background: var(--paper); border: 1px solid var(--line); border-radius: 8px; padding: .5rem; }
/* The planes side by side from 1000 pixels on, one above the other below that; the legend under them. */
figure.planes { display: grid; grid-template-columns: 1fr 1fr; gap: 0 1rem; align-items: start; }
figure.planes svg { display: block; width: 100%; height: auto; }
figure.planes .map-legend { grid-column: 1; }
@media (max-width: 999px) { figure.planes { grid-template-columns: 1fr; } }
.section-head { display: flex; flex-wrap: wrap; align-items: baseline; gap: .5rem 1.25rem; margin-bottom: .6rem; }
.section-head h2 { margin: 0; }
.filter { color: var(--muted); }
.filter select { font: inherit; color: var(--ink); padding: .15rem .4rem; border: 1px solid #cbd5e1; border-radius: 6px; background: var(--paper); }
.shown { color: var(--muted); font-size: .9rem; }
.empty { color: var(--muted); font-style: italic; }
.table-wrap {
  overflow: auto; max-height: 80vh;
  background: var(--paper); border: 1px solid var(--line); border-radius: 8px;
}
table { border-collapse: separate; border-spacing: 0; font-size: .85rem; min-width: 100%; }
th, td { padding: .3rem .4rem; text-align: left; vertical-align: top; border-bottom: 1px solid var(--line); }
/* Cells wrap between words only; a table that would not fit its box then folds (below). */
td { white-space: normal; overflow-wrap: normal; word-break: normal; hyphens: manual; }
/* The wizards have the most columns: a little smaller, so that a word seldom has to break. */
#wizards-table { font-size: .8rem; }
td.index, td.number { white-space: nowrap; min-width: 0; }
/* The history's times are one word each, which no hyphen in them may break. */
table.history td:nth-child(2) { white-space: nowrap; }
.table-wrap:focus-visible { outline: 2px solid var(--accent); outline-offset: 2px; }
thead th {
  position: sticky; top: 0; z-index: 1;
  background: #eef0f4; border-bottom: 1px solid #cbd5e1;
}
/* Headings wrap between their words only; on a narrow screen a wide table scrolls in its frame. */
thead th { hyphens: manual; font-size: .8rem; }
thead th button { all: unset; cursor: pointer; font-weight: 600; }
thead th button::after { content: "\00a0\2195"; color: #9ca3af; font-size: .85em; }
thead th[aria-sort="ascending"] button::after { content: "\00a0\2191"; color: var(--ink); }
thead th[aria-sort="descending"] button::after { content: "\00a0\2193"; color: var(--ink); }
thead th button:focus-visible { outline: 2px solid var(--accent); outline-offset: 2px; }
tbody tr:nth-child(even) { background: #fafafa; }
tbody tr:hover { background: #f1f5f9; }
tbody tr.picked { background: #fff7d6; }
tbody tr:target { background: #fff7d6; }
td.index {
  text-align: right; font-variant-numeric: tabular-nums; color: var(--muted);
  border-left: 6px solid var(--owner, transparent);
}
td[title], li[title] { text-decoration: underline dotted #cbd5e1; text-underline-offset: 3px; }
ul { margin: 0; padding: 0; list-style: none; }
li + li { margin-top: .1rem; }
details summary { cursor: pointer; color: var(--accent); }
td p.built { margin: 0 0 .15rem; font-weight: 600; }
details[open] summary { margin-bottom: .25rem; }
/* A long list opened keeps its row to a readable height: it scrolls inside its cell. */
td details[open] ul { max-height: 16rem; overflow-y: auto; padding-right: .5rem; }
.file-warning {
  margin: 0 0 1rem; padding: .75rem 1rem; border-radius: 8px; font-weight: 600;
  background: #fef3c7; color: #78350f; border: 1px solid #f59e0b;
}
.note { color: var(--muted); margin: 0 0 .5rem; }
/* A folded table: its headings a row of buttons that sort it, each row a card of its cells, each
   cell under its column's name; the row's owner colour runs down the card's left edge. */
table.folded, table.folded tbody { display: block; min-width: 0; }
table.folded thead, table.folded thead tr { display: flex; flex-wrap: wrap; gap: .25rem .4rem; }
table.folded thead { position: sticky; top: 0; z-index: 1; padding: .35rem .4rem; background: #eef0f4; border-bottom: 1px solid #cbd5e1; }
table.folded thead th { position: static; border: 0; padding: .1rem .3rem; background: none; }
table.folded tbody tr {
  display: grid; grid-template-columns: repeat(auto-fill, minmax(min(100%, 13rem), 1fr)); gap: .1rem 1rem;
  padding: .4rem .5rem .5rem; border-bottom: 1px solid var(--line); border-left: 6px solid var(--owner, transparent);
}
table.folded tbody tr[hidden] { display: none; }
table.folded td { display: block; padding: .1rem 0; border: 0; min-width: 0; }
table.folded td::before {
  content: attr(data-label); display: block; font-size: .75rem; font-weight: 600; color: var(--muted);
}
table.folded td.index { border-left: 0; text-align: left; }
/* The wizards' cards: side by side as far as they fit, each in its banner's colour. */
.wizard-cards { display: grid; grid-template-columns: repeat(auto-fit, minmax(15rem, 1fr)); gap: .75rem; }
.wizard-card {
  background: var(--paper); border: 1px solid var(--line); border-top: 8px solid var(--owner, #9ca3af);
  border-radius: 8px; padding: .6rem .85rem .75rem;
}
.wizard-card h3 { margin: 0 0 .4rem; font-size: 1.1rem; overflow-wrap: anywhere; }
.wizard-card h3 { display: flex; align-items: center; gap: .4rem; }
.wizard-card h3 .owner-mark { flex: none; }
.wizard-card h3 a { color: inherit; text-decoration: none; }
.wizard-card h3 a:hover { text-decoration: underline; }
.wizard-card dl { display: grid; grid-template-columns: 1fr 1fr; gap: .2rem 1rem; margin: 0; }
.wizard-card dl div { display: flex; justify-content: space-between; gap: .5rem; border-bottom: 1px dotted var(--line); }
.wizard-card dl div.wide { grid-column: 1 / -1; }
.wizard-card dt { color: var(--muted); }
.wizard-card dd { margin: 0; font-weight: 600; font-variant-numeric: tabular-nums; text-align: right; }
@media (max-width: 700px) {
  :root { font-size: 14px; }
  nav { margin-left: 0; }
}
)css";
