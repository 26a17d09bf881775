// What the window tests share: a user's click on a radio item, a pane's lines as shown, and the
// conclusions of the typical consultation (185 and 250, a diploma, full time, no payment, the
// second skill item).
#pragma once

#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

using namespace Qt::StringLiterals;

// A radio item takes clicks on its button and caption, not on the empty rest of its width.
inline QPoint clickPoint(QRadioButton *item)
{
    QStyleOptionButton option;
    option.initFrom(item);
    option.text = item->text();
    return item->style()->subElementRect(QStyle::SE_RadioButtonClickRect, &option, item).center();
}

inline void click(QRadioButton *item)
{
    QTest::mouseClick(item, Qt::LeftButton, {}, clickPoint(item));
}

// A pane's lines as shown: a text that ends with a line break shows an empty last line.
inline QStringList paneLines(const QPlainTextEdit *pane)
{
    return pane->toPlainText().split(u'\n');
}

inline const QStringList typicalConclusions{
    u"Рекомендується вступ на денну форму навчання"_s,
    u"Оскільки не передбачається суміщення навчання з роботою"_s,
    u"Рекомендується вступ на скорочений термін навчання"_s,
    u"оскільки наявний диплом коледжу і за обраною спеціальністю"_s,
    u"наявною є програма скороченого навчання"_s,
    u"Рекомендується вступ на спеціальність 122 \"Компютерні науки\""_s,
    u"як найюільш відповідаючу обраним компетентностям."_s,
    u"Прохідний бал на денну форму обраної спеціальності у минулому році склав"_s,
    u"181"_s,
    u"Рекомендується вступ на бюджет"_s,
    u"Питань більше немає."_s,
};
