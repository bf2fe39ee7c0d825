// Timing, percentiles and the printed table of the bench; memory figures.
#pragma once
#include <functional>
#include <string>
#include <vector>

extern const double BUDGET_MS;  // one frame at 20 frames per second

// Wall-clock milliseconds of one call, on the steady clock.
double time_ms(const std::function<void()> &work);

// Wall-clock time per call, and the CPU time this thread spent in it: a call
// whose wall time is far above its CPU time waited for the machine, not for us.
struct samples {
    std::vector<double> wall, cpu;
    void time(const std::function<void()> &work);
};

double percentile(std::vector<double> v, double q);  // nearest rank, q in 0..1

// The unit of the "copies" column: the median CPU time of one full-screen copy
// (back buffer to display) in this mode, measured in the same run.
extern double copy_ms;

void table_head(const char *title);
void table_row(const std::string &name, const samples &ms);

long peak_rss_kb();     // getrusage's high-water mark
long current_rss_kb();  // resident now, from /proc/self/statm
