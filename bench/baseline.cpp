// The start-up baseline: a plain Qt program with our window's size and its 24 controls, with the
// same texts at the same places, built in code with Qt's defaults (style, font, placement) and no
// logic at all. It is what "as fast as Qt allows" means for the start-up benchmark; built with
// quitafterfirstpaint.cpp it stops after its first paint, exactly like our benchmark entry.
//
// Built with BASELINE_OUR_LOOK it also takes our window's look, set the plainest way: the classic
// Windows style and the window's font with the same substitutes. The difference between it and
// our program is then only our own start-up work, not the look's.
#include <QApplication>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>

#include <initializer_list>

namespace {

QLabel *label(QWidget *parent, const QRect &geometry, const QString &text)
{
    auto *control = new QLabel(text, parent);
    control->setGeometry(geometry);
    return control;
}

QGroupBox *groupBox(QWidget *parent, const QRect &geometry, const QString &title)
{
    auto *control = new QGroupBox(title, parent);
    control->setGeometry(geometry);
    return control;
}

// A framed question with its items one under the other, each `step` pixels below the last.
void radioGroup(QWidget *parent, const QRect &geometry, const QString &title,
                std::initializer_list<QString> items, int top, int step)
{
    QGroupBox *group = groupBox(parent, geometry, title);
    for (const QString &item : items) {
        auto *button = new QRadioButton(item, group);
        button->setGeometry(8, top, 583, step + 1);
        top += step;
    }
}

QLineEdit *edit(QWidget *parent, const QRect &geometry, const QString &text)
{
    auto *control = new QLineEdit(text, parent);
    control->setGeometry(geometry);
    return control;
}

void button(QWidget *parent, const QRect &geometry, const QString &text)
{
    auto *control = new QPushButton(text, parent);
    control->setGeometry(geometry);
}

QPlainTextEdit *memo(QWidget *parent, const QRect &geometry)
{
    auto *control = new QPlainTextEdit(parent);
    control->setGeometry(geometry);
    control->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    control->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return control;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
#ifdef BASELINE_OUR_LOOK
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Microsoft Sans Serif"),
                                QStringLiteral("Liberation Sans Narrow"),
                                QStringLiteral("Nimbus Sans Narrow")});
    QApplication::setStyle(QStringLiteral("Windows"));
#endif
    QWidget window;
    window.resize(1346, 699);
#ifdef BASELINE_OUR_LOOK
    window.setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
#endif
    window.setWindowTitle(QStringLiteral("Form1"));

    QLabel *title = label(&window, {160, 24, 1083, 24},
                          QStringLiteral("Вас вітає експертна система вибору ІТ-спеціальності "
                                         "Національного технічного університету \"Верестань\""));
#ifdef BASELINE_OUR_LOOK
    title->setFont(QFont(QStringLiteral("MS Sans Serif"), 16));
#else
    Q_UNUSED(title);
#endif
    const QString yes = QStringLiteral("Так");
    const QString no = QStringLiteral("Ні");
    radioGroup(&window, {32, 88, 593, 57},
               QStringLiteral("Чи маєте Ви валідні сертифікати НМТ (ЗНО) з конкурсних предметів? "
                              "Якщо так, введіть конкурсний бал"),
               {yes, no}, 14, 19);
    radioGroup(&window, {32, 208, 593, 57}, QStringLiteral("Чи маєте Ви диплом коледжу?"),
               {yes, no}, 14, 19);
    radioGroup(&window, {32, 328, 593, 57},
               QStringLiteral("Чи передбачаєте Ви поєднання навчання з роботою?"), {yes, no}, 14,
               19);
    radioGroup(&window, {32, 448, 593, 57},
               QStringLiteral("Чи припускаєте Ви можливість сплати за навчання?"), {yes, no}, 14,
               19);
    radioGroup(&window, {32, 568, 593, 129},
               QStringLiteral("Що для Вас є найголовнішою складовою навичок, які будуть отримані "
                              "при навчанніза майбутньою спеціальністю?"),
               {QStringLiteral("Практичні аспекти розробки програмного забезпечення"),
                QStringLiteral("Теоретичні аспекти розробки програмного забезпечення"),
                QStringLiteral("Опанування апаратного забезпечення"),
                QStringLiteral("Розробка математичного забезпечення"),
                QStringLiteral("Опанування апаратно-програмних засобів захисту інформації"),
                QStringLiteral("Опанування широкого кола методів і засобів інформаційних "
                               "технологій")},
               15, 18);

    QGroupBox *score =
        groupBox(&window, {648, 80, 193, 201}, QStringLiteral("Конкурсний бал вступника"));
    label(score, {8, 24, 145, 13}, QStringLiteral("Ціла частина (від 100 до 200)"));
    edit(score, {72, 48, 25, 21}, QStringLiteral("000"));
    label(score, {8, 72, 168, 13}, QStringLiteral("Дробова частина (від 000 до 999)"));
    edit(score, {72, 96, 33, 21}, QStringLiteral("000"));
    label(score, {8, 128, 127, 13}, QStringLiteral("Отримане значення балу"));
    label(score, {72, 152, 3, 13}, QString());

    button(&window, {648, 320, 193, 25}, QStringLiteral("Почати з початку"));
    button(&window, {648, 360, 193, 25}, QStringLiteral("Ввести конкурсний бал"));
    button(&window, {648, 400, 193, 25}, QStringLiteral("Допомога"));
    button(&window, {648, 440, 193, 25}, QStringLiteral("Вихід"));

    QGroupBox *dialogue =
        groupBox(&window, {864, 80, 481, 617}, QStringLiteral("Диалог користувач -система"));
    label(dialogue, {16, 24, 36, 13}, QStringLiteral("Запити"));
    memo(dialogue, {8, 48, 465, 153});
    label(dialogue, {24, 232, 52, 13}, QStringLiteral("Допомога"));
    memo(dialogue, {8, 256, 465, 153})->setPlainText(QStringLiteral("\n"));
    label(dialogue, {32, 432, 120, 13}, QStringLiteral("Висновки та иояснення"));
    memo(dialogue, {8, 456, 465, 153});

    window.show();
    return app.exec();
}
