/*
 * Draws two stacked panels of one balance each against play time and saves them as a PNG.
 * WriteBalanceChart turns the rows into per-minute percentiles with Bands, fixes one time axis for
 * both panels, and passes each balance to DrawPanel, which places points through Panel's X and Y.
 * All drawing goes onto one cairo context, whose colour, font and line width persist between
 * calls, so each step sets what it needs first and later strokes cover earlier ones. The drawing
 * helpers take the first band without checking, so the refusal of empty rows must stay ahead of
 * them.
 */
#include "app/sim/SimChart.h"

#include "app/sim/SimSummary.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>

namespace Sim {
namespace {

constexpr int Width = 1200;
constexpr int Height = 900;
// Left holds the value labels, Gap the upper panel's minute labels, and Bottom the lower panel's
// minute labels plus the axis caption.
constexpr double Left = 90, Right = 30, Top = 60, Gap = 70, Bottom = 60;

struct Band {
  double minute = 0;
  double p10 = 0, p25 = 0, median = 0, p75 = 0, p90 = 0;
};

// Per whole minute of play, the percentiles of one balance over the players who played that long.
std::vector<Band> Bands(const std::vector<SimRow>& rows, double SimRow::*balance) {
  // The map's ascending order matters: the curves are drawn left to right in it, and the last band
  // gives the end of the time axis.
  std::map<long, std::vector<double>> byMinute;
  // Rounds to the nearest minute: 89 s falls in minute 1, 90 s in minute 2.
  for (const SimRow& row : rows) byMinute[std::lround(row.playSeconds / 60.0)].push_back(row.*balance);
  std::vector<Band> bands;
  for (auto& [minute, values] : byMinute) {
    // Percentile is empty only for no values, and a minute exists here only once a value was
    // pushed, so the dereferences hold.
    bands.push_back({static_cast<double>(minute), *Percentile(values, 0.1), *Percentile(values, 0.25),
                     *Percentile(values, 0.5), *Percentile(values, 0.75), *Percentile(values, 0.9)});
  }
  return bands;
}

// A round step for about `ticks` divisions of `span`.
double NiceStep(double span, int ticks) {
  // The span must be above zero for the logarithm; MaxOf and the one-minute minimum see to that.
  // For 420 minutes and 8 ticks, raw is 52.5 and power 10, so 50 is too small and the step becomes
  // 100.
  const double raw = span / ticks;
  const double power = std::pow(10.0, std::floor(std::log10(raw)));
  for (const double factor : {1.0, 2.0, 2.5, 5.0, 10.0}) {
    if (raw <= factor * power) return factor * power;
  }
  // Reached only if rounding in the logarithm leaves raw just above ten times the power.
  return 10 * power;
}

// A plot area in pixels with the data values at its right and top edges; both axes start at 0.
// Cairo's y grows downwards, so Y subtracts: with y 60 and h 355, value 0 lies at 415 and maxValue
// at 60. Both maxima are divisors and must not be 0.
struct Panel {
  double x, y, w, h;
  double maxMinute, maxValue;
  double X(double minute) const { return x + w * minute / maxMinute; }
  double Y(double value) const { return y + h - h * value / maxValue; }
};

// alignX is the share of the text's width that lies left of x: 0 starts there, 0.5 centres, 1 ends
// there. y is the baseline. The font face and colour are those the caller selected last.
void Text(cairo_t* cr, double x, double y, const std::string& text, double size, double alignX) {
  cairo_set_font_size(cr, size);
  cairo_text_extents_t extents;
  cairo_text_extents(cr, text.c_str(), &extents);
  cairo_move_to(cr, x - extents.width * alignX - extents.x_bearing, y);
  cairo_show_text(cr, text.c_str());
}

// Traces the high edge from left to right and the low edge back, so that the outline encloses the
// area between them.
void FillBand(cairo_t* cr, const Panel& panel, const std::vector<Band>& bands, double Band::*low, double Band::*high) {
  cairo_move_to(cr, panel.X(bands.front().minute), panel.Y(bands.front().*high));
  for (const Band& band : bands) cairo_line_to(cr, panel.X(band.minute), panel.Y(band.*high));
  for (auto it = bands.rbegin(); it != bands.rend(); ++it) cairo_line_to(cr, panel.X(it->minute), panel.Y((*it).*low));
  cairo_close_path(cr);
  cairo_fill(cr);
}

void DrawPanel(cairo_t* cr, const Panel& panel, const std::vector<Band>& bands, const std::string& label,
               const double rgb[3]) {
  // Grid and axes.
  cairo_set_line_width(cr, 1);
  const double valueStep = NiceStep(panel.maxValue, 5);
  const double minuteStep = NiceStep(panel.maxMinute, 8);
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  // The small tolerance keeps the last grid line when repeated addition lands just above the
  // maximum.
  for (double v = 0; v <= panel.maxValue + 1e-9; v += valueStep) {
    cairo_set_source_rgb(cr, 0.88, 0.88, 0.9);
    // The half pixel centres a line one pixel wide on a pixel row; on a whole coordinate it would
    // blur over two.
    cairo_move_to(cr, panel.x, std::round(panel.Y(v)) + 0.5);
    cairo_line_to(cr, panel.x + panel.w, std::round(panel.Y(v)) + 0.5);
    cairo_stroke(cr);
    char text[32];
    // Without decimals, steps below 1 would repeat labels: 0.2 and 0.4 would both print as 0.
    std::snprintf(text, sizeof text, valueStep < 1 ? "%.2f" : "%.0f", v);
    cairo_set_source_rgb(cr, 0.3, 0.3, 0.35);
    Text(cr, panel.x - 10, panel.Y(v) + 5, text, 14, 1.0);
  }
  for (double m = 0; m <= panel.maxMinute + 1e-9; m += minuteStep) {
    cairo_set_source_rgb(cr, 0.3, 0.3, 0.35);
    char text[32];
    std::snprintf(text, sizeof text, "%.0f", m);
    Text(cr, panel.X(m), panel.y + panel.h + 20, text, 14, 0.5);
  }
  cairo_set_source_rgb(cr, 0.3, 0.3, 0.35);
  cairo_rectangle(cr, panel.x + 0.5, panel.y + 0.5, panel.w, panel.h);
  cairo_stroke(cr);

  // The wide band goes first and the narrow one over it, so the middle half of the players looks
  // darker: opacities 0.18 and 0.32 together cover about 0.44. The opaque median line comes last
  // to stay visible.
  cairo_set_source_rgba(cr, rgb[0], rgb[1], rgb[2], 0.18);
  FillBand(cr, panel, bands, &Band::p10, &Band::p90);
  cairo_set_source_rgba(cr, rgb[0], rgb[1], rgb[2], 0.32);
  FillBand(cr, panel, bands, &Band::p25, &Band::p75);
  cairo_set_source_rgb(cr, rgb[0], rgb[1], rgb[2]);
  cairo_set_line_width(cr, 2.5);
  cairo_move_to(cr, panel.X(bands.front().minute), panel.Y(bands.front().median));
  for (const Band& band : bands) cairo_line_to(cr, panel.X(band.minute), panel.Y(band.median));
  cairo_stroke(cr);

  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_source_rgb(cr, 0.15, 0.15, 0.2);
  Text(cr, panel.x + 12, panel.y + 24, label, 16, 0.0);
}

// p90 is the highest of the curves drawn, so it alone sets the scale, with 8% headroom: a peak of
// 50 gives 54. When no balance is above 0, the result is 1, which keeps Panel::Y and NiceStep from
// working with zero.
double MaxOf(const std::vector<Band>& bands) {
  double high = 0;
  for (const Band& band : bands) high = std::max(high, band.p90);
  return high > 0 ? high * 1.08 : 1.0;
}

}  // namespace

bool WriteBalanceChart(const std::vector<SimRow>& rows, const std::string& title, const std::filesystem::path& file,
                       std::string& error) {
  if (rows.empty()) {
    error = "no rows to draw";
    return false;
  }
  const std::vector<Band> usd = Bands(rows, &SimRow::usd);
  const std::vector<Band> amazon = Bands(rows, &SimRow::amazon);
  // Both balances come from the same rows and so have the same minutes; the last USD band serves
  // both panels. The minimum of 1 covers runs whose rows all round to minute 0.
  const double maxMinute = std::max(1.0, usd.back().minute);

  const std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
      cairo_image_surface_create(CAIRO_FORMAT_RGB24, Width, Height), cairo_surface_destroy);
  const std::unique_ptr<cairo_t, decltype(&cairo_destroy)> context(cairo_create(surface.get()), cairo_destroy);
  cairo_t* cr = context.get();
  // A new image surface starts out black, so the background has to be painted before anything
  // else.
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);

  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_source_rgb(cr, 0.1, 0.1, 0.15);
  Text(cr, Left, 36, title, 20, 0.0);

  // (900 - 60 - 70 - 60) / 2 = 355 pixels for each panel: the upper spans y 60 to 415, the lower
  // 485 to 840.
  const double panelHeight = (Height - Top - Gap - Bottom) / 2;
  const double panelWidth = Width - Left - Right;
  const Panel upper{Left, Top, panelWidth, panelHeight, maxMinute, MaxOf(usd)};
  const Panel lower{Left, Top + panelHeight + Gap, panelWidth, panelHeight, maxMinute, MaxOf(amazon)};
  const double green[3] = {0.10, 0.55, 0.30};
  const double orange[3] = {0.85, 0.45, 0.05};
  DrawPanel(cr, upper, usd, "USD balance (median; bands 25-75% and 10-90% of players)", green);
  DrawPanel(cr, lower, amazon, "Amazon balance", orange);

  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_source_rgb(cr, 0.3, 0.3, 0.35);
  Text(cr, Left + panelWidth / 2, Height - 14, "minutes of play", 15, 0.5);

  cairo_surface_flush(surface.get());
  if (cairo_surface_write_to_png(surface.get(), file.c_str()) != CAIRO_STATUS_SUCCESS) {
    error = "cannot write the chart " + file.string();
    return false;
  }
  return true;
}

}  // namespace Sim
