/*
 * Times calls for the bench tables and reports memory. samples::time runs the work once, keeping
 * its steady-clock wall time from time_ms and this thread's CPU time, read from
 * CLOCK_THREAD_CPUTIME_ID before and after. percentile sorts its own copy and picks a nearest-rank
 * value. table_row prints median, p95 and max wall time against BUDGET_MS, and CPU p95 in units of
 * copy_ms, which must be set before rows are printed or the column reads 0.
 */
#include "bench_table.h"

#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

const double BUDGET_MS = 50.0;
double copy_ms = 0;

double time_ms(const std::function<void()> &work)
{
    std::chrono::steady_clock::time_point t0 = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

static double thread_cpu_ms()
{
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return (double)t.tv_sec * 1000.0 + (double)t.tv_nsec / 1e6;
}

void samples::time(const std::function<void()> &work)
{
    double c0 = thread_cpu_ms();
    wall.push_back(time_ms(work));
    cpu.push_back(thread_cpu_ms() - c0);
}

double percentile(std::vector<double> v, double q)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    // Rank is q*n rounded up: n=20, q=0.95 gives 19.999999, so rank 19 and v[18]; n=7, q=0.5 gives
    // rank 4, the middle value v[3]; q=0 gives rank 0, clamped to 1, the minimum.
    size_t rank = (size_t)(q * (double)v.size() + 0.999999);
    if (rank < 1)
        rank = 1;
    if (rank > v.size())
        rank = v.size();
    return v[rank - 1];
}

void table_head(const char *title)
{
    printf("\n%s\n", title);
    printf("  %-40s %5s %8s %8s %8s %8s %8s %7s\n", "case (ms)", "n", "median", "p95", "max", "p95/50ms", "cpu p95",
        "copies");
}

void table_row(const std::string &name, const samples &ms)
{
    double med = percentile(ms.wall, 0.5), p95 = percentile(ms.wall, 0.95);
    double top = percentile(ms.wall, 1.0), cpu95 = percentile(ms.cpu, 0.95);
    // The "copies" column stays 0 while copy_ms is unset; OVER marks a row whose p95 exceeds one
    // frame's budget.
    printf("  %-40s %5zu %8.3f %8.3f %8.3f %7.1f%% %8.3f %7.1f%s\n", name.c_str(), ms.wall.size(), med, p95, top,
        100.0 * p95 / BUDGET_MS, cpu95, copy_ms > 0 ? cpu95 / copy_ms : 0.0, p95 > BUDGET_MS ? "  OVER" : "");
}

long peak_rss_kb()
{
    struct rusage u;
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;  // kilobytes on Linux
}

long current_rss_kb()
{
    long pages = 0, resident = 0;
    if (FILE *f = fopen("/proc/self/statm", "r")) {
        if (fscanf(f, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        fclose(f);
    }
    // Resident pages times the page size in kilobytes, e.g. 4096-byte pages count 4 KB each; an
    // unreadable statm gives 0.
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}
