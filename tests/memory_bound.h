// How much a piece of work raised the process's peak memory: run it in a death
// test's child, which starts afresh, so no earlier test's peak hides it.
#pragma once
#include <sys/resource.h>

// Peak resident memory growth of body(), in MiB.
template <class F> long peak_growth_mib(F body)
{
    rusage before, after;
    getrusage(RUSAGE_SELF, &before);
    body();
    getrusage(RUSAGE_SELF, &after);
    return (after.ru_maxrss - before.ru_maxrss) / 1024;
}
