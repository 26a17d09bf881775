// Prints one of the tests' expected texts in UTF-8, for the scripts that use the installed program
// under Wine and compare what it shows:
//
//   expectedtext diplomaQuestion
#include "expected.h"

#include <cstdio>
#include <cstring>

int main(int argc, char *argv[])
{
    if (argc == 2 && std::strcmp(argv[1], "diplomaQuestion") == 0) {
        std::fputs(expected::diplomaQuestion.toUtf8().constData(), stdout);
        return 0;
    }
    std::fputs("usage: expectedtext diplomaQuestion\n", stderr);
    return 2;
}
