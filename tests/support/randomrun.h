// What the randomised tests take from the environment: the seed (ABITURIENT_RANDOM_SEED), so that
// a failing run can be played again, and the number of actions, under a variable of each test's.
#pragma once

#include <QString>
#include <QtGlobal>

inline quint64 seedFromEnvironment(quint64 fallback)
{
    bool ok = false;
    const quint64 seed = qEnvironmentVariable("ABITURIENT_RANDOM_SEED").toULongLong(&ok);
    return ok ? seed : fallback;
}

inline int countFromEnvironment(const char *variable, int fallback)
{
    bool ok = false;
    const int count = qEnvironmentVariableIntValue(variable, &ok);
    return ok && count > 0 ? count : fallback;
}
