// The history page's own script: a line chart per figure, a line per wizard in its colour, from
// the figures the page carries as JSON; past a hundred saves the lines alone, without a dot for
// each save.
#include <string_view>

#include "history/history_assets.hpp"

extern const std::string_view HISTORY_SCRIPT = R"js("use strict";
(function () {
  const data = JSON.parse(document.getElementById("history-data").textContent);
  for (const canvas of document.querySelectorAll("canvas[data-figure]")) {
    const figure = canvas.dataset.figure;
    new Chart(canvas, {
      type: "line",
      data: {
        labels: data.times.map(time => time.slice(5, 16).replace("T", " ")),
        datasets: data.wizards.map(wizard => ({
          label: wizard.name,
          data: wizard.values[figure],
          borderColor: wizard.color,
          backgroundColor: wizard.color,
          borderWidth: 3,
          pointRadius: data.times.length > 100 ? 0 : 3,
          tension: 0
        }))
      },
      options: {
        animation: false,
        maintainAspectRatio: false,
        interaction: { mode: "index", intersect: false },
        plugins: {
          legend: { position: "bottom" },
          tooltip: { callbacks: { title: items => data.files[items[0].dataIndex] + " \u2014 " + data.times[items[0].dataIndex] } }
        }
      }
    });
  }
})();
)js";
