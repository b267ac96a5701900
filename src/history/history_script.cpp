// The history page's own script: a line chart per figure, a line per wizard in its colour and its
// mark, named at its end, from the figures the page carries as JSON.
#include <string_view>

#include "history/history_assets.hpp"

// The saves along the axis in the order they were written, numbered, with each one's file and
// time in the tooltip: saves a minute apart no longer share a label. Every figure is a count,
// so the ticks are whole numbers. Each wizard's points have the shape its marks have on the
// map (a point at each save up to a hundred saves, past that only at its last, drawn with its
// name: a radius given per point would have Chart.js work out every point's options, thousands
// of them on a long campaign), and each line its wizard's name at its end, moved apart where
// lines end together, so that a line of the same figures as another's, lying under it, is still
// named.
extern const std::string_view HISTORY_SCRIPT = R"js("use strict";
(function () {
  const data = JSON.parse(document.getElementById("history-data").textContent);
  const MANY_SAVES = 100;
  const POINT_STYLES = {
    circle: ["circle", 0], diamond: ["rectRot", 0], triangle: ["triangle", 0],
    "inverted-triangle": ["triangle", 180], star: ["star", 0], square: ["rect", 0], cross: ["crossRot", 0]
  };
  const LABEL_FONT = "600 12px system-ui, sans-serif";
  const LABEL_GAP = 14;
  const lastValue = values => { for (let at = values.length - 1; at >= 0; --at) if (values[at] !== null) return at; return -1; };
  const END_MARK_RADIUS = 6;
  const endLabels = {
    id: "endLabels",
    afterDatasetsDraw(chart) {
      const context = chart.ctx;
      const ends = [];
      // The marks drawn here, a line's place and its point's, for whoever reads the chart.
      chart.endMarks = [];
      chart.data.datasets.forEach((set, at) => {
        if (!chart.isDatasetVisible(at)) return;
        const last = lastValue(set.data);
        if (last < 0) return;
        const point = chart.getDatasetMeta(at).data[last];
        if (set.pointRadius === 0) {
          context.save();
          context.fillStyle = set.pointBackgroundColor;
          context.strokeStyle = set.pointBorderColor;
          Chart.helpers.drawPoint(context, {
            pointStyle: set.pointStyle, rotation: set.rotation, radius: END_MARK_RADIUS, borderWidth: set.pointBorderWidth
          }, point.x, point.y);
          context.restore();
          chart.endMarks.push([at, last]);
        }
        ends.push({ name: set.label, x: point.x, y: point.y });
      });
      ends.sort((a, b) => a.y - b.y);
      for (let at = 1; at < ends.length; ++at)
        ends[at].y = Math.max(ends[at].y, ends[at - 1].y + LABEL_GAP);
      context.save();
      context.font = LABEL_FONT;
      context.textBaseline = "middle";
      context.fillStyle = "#1f2937";
      for (const end of ends) context.fillText(end.name, end.x + 9, end.y);
      context.restore();
    }
  };
  const measure = document.createElement("canvas").getContext("2d");
  measure.font = LABEL_FONT;
  const widest = Math.max(0, ...data.wizards.map(wizard => measure.measureText(wizard.name).width));
  for (const canvas of document.querySelectorAll("canvas[data-figure]")) {
    const figure = canvas.dataset.figure;
    const many = data.times.length > MANY_SAVES;
    new Chart(canvas, {
      type: "line",
      data: {
        labels: data.times.map((time, at) => String(at + 1)),
        datasets: data.wizards.map(wizard => {
          const [pointStyle, rotation] = POINT_STYLES[wizard.mark] || POINT_STYLES.circle;
          return {
            label: wizard.name,
            data: wizard.values[figure],
            borderColor: wizard.color,
            backgroundColor: wizard.color,
            pointBackgroundColor: wizard.color,
            pointBorderColor: "#1f2937",
            pointBorderWidth: 1,
            borderWidth: 3,
            pointStyle: pointStyle,
            rotation: rotation,
            pointRadius: many ? 0 : 5,
            pointHoverRadius: 7,
            tension: 0
          };
        })
      },
      options: {
        animation: false,
        maintainAspectRatio: false,
        layout: { padding: { right: Math.ceil(widest) + 14 } },
        interaction: { mode: "index", intersect: false },
        scales: {
          x: { title: { display: true, text: "Save, in the order written" } },
          y: { ticks: { precision: 0 } }
        },
        plugins: {
          legend: { position: "bottom", labels: { usePointStyle: true } },
          tooltip: { usePointStyle: true, callbacks: { title: items => data.files[items[0].dataIndex] + " \u2014 " + data.times[items[0].dataIndex] } }
        }
      },
      plugins: [endLabels]
    });
  }
})();
)js";
