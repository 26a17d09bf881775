// The benchmarks' own options, NAME=VALUE among their arguments, beside Google Benchmark's.
#pragma once

#include <cstring>

namespace bench {

// The value of option `name` (given as "name=value"), or `fallback` where it is not given.
inline const char *argument(int argc, char *argv[], const char *name, const char *fallback)
{
    const std::size_t length = std::strlen(name);
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], name, length) == 0 && argv[i][length] == '=')
            return argv[i] + length + 1;
    return fallback;
}

} // namespace bench
