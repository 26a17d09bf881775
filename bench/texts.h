// The huge texts of the benchmarks: what a user pastes into a pane or a score field.
#pragma once

#include <QString>

namespace bench {

// One unbroken line: letters of two scripts, no space and no other break opportunity.
inline QString unbrokenLine(qsizetype chars)
{
    static const QString word = QStringLiteral("abcdefghijабвгдежзий");
    QString line;
    line.reserve(chars);
    while (line.size() < chars)
        line.append(word);
    line.truncate(chars);
    return line;
}

// Latin, Cyrillic, Hebrew, Arabic, combining marks and emoji, with spaces now and then.
inline QString mixedScripts(qsizetype chars)
{
    static const QString run =
        QString::fromUtf8("Score 185 бал вступника שלום עולם مرحبا بالعالم e\u0301a\u0308o\u0302 "
                          "\U0001F600\U0001F44D\U0001F3FD\U0001F1FA\U0001F1E6 ");
    QString text;
    text.reserve(chars + run.size());
    while (text.size() < chars)
        text.append(run);
    text.truncate(chars);
    if (text.back().isHighSurrogate())
        text.chop(1);
    return text;
}

} // namespace bench
