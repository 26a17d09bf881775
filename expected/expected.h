// The texts and figures the program must show, as the tests, fuzz targets and benchmarks expect
// them. They are written here on their own, from the program's description and not from its
// sources, so that a wrong text in the program fails a test. The texts are kept exactly as they
// stand, misspellings, spacing and Latin letters among the Cyrillic ones included: do not correct
// them, here or in the program.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <array>

namespace expected {

using namespace Qt::StringLiterals;

// ---- The window
inline const QString windowCaption = u"Form1"_s;
inline const QString welcome =
    u"Вас вітає експертна система вибору ІТ-спеціальності Національного технічного університету \"Верестань\""_s;
inline const QString yes = u"Так"_s;
inline const QString no = u"Ні"_s;
inline const std::array<QString, 5> questionCaptions = {
    u"Чи маєте Ви валідні сертифікати НМТ (ЗНО) з конкурсних предметів? Якщо так, введіть конкурсний бал"_s,
    u"Чи маєте Ви диплом коледжу?"_s,
    u"Чи передбачаєте Ви поєднання навчання з роботою?"_s,
    u"Чи припускаєте Ви можливість сплати за навчання?"_s,
    u"Що для Вас є найголовнішою складовою навичок, які будуть отримані при навчанніза майбутньою спеціальністю?"_s,
};
// The items of the skills question, by index: the tests and benchmarks count the items here.
inline const std::array skillItems = {
    u"Практичні аспекти розробки програмного забезпечення"_s,
    u"Теоретичні аспекти розробки програмного забезпечення"_s,
    u"Опанування апаратного забезпечення"_s,
    u"Розробка математичного забезпечення"_s,
    u"Опанування апаратно-програмних засобів захисту інформації"_s,
    u"Опанування широкого кола методів і засобів інформаційних технологій"_s,
};
// The items of each question, in the order of questionCaptions.
inline const std::array<QStringList, 5> questionItems = {{
    {yes, no},
    {yes, no},
    {yes, no},
    {yes, no},
    {skillItems.begin(), skillItems.end()},
}};
inline const QString scoreEntryCaption = u"Конкурсний бал вступника"_s;
inline const QString wholePartLabel = u"Ціла частина (від 100 до 200)"_s;
inline const QString fractionalPartLabel = u"Дробова частина (від 000 до 999)"_s;
inline const QString scoreLabelCaption = u"Отримане значення балу"_s;
inline const QString untypedScoreField = u"000"_s;
// What the score fields accept, as their labels name it: a whole part from 100 to 200 and a
// fractional part from 000 to 999, the digits after the decimal separator.
inline constexpr int lowestWholePart = 100;
inline constexpr int highestWholePart = 200;
inline constexpr int highestFractionalPart = 999;
// The highest score the fields give: exact integers divided once, so the correctly rounded double.
inline constexpr double highestScore = (highestWholePart * 1000 + highestFractionalPart) / 1000.0;
inline const QString restartButton = u"Почати з початку"_s;
inline const QString enterScoreButton = u"Ввести конкурсний бал"_s;
inline const QString helpButton = u"Допомога"_s;
inline const QString exitButton = u"Вихід"_s;
inline const QString dialogueCaption = u"Диалог користувач -система"_s;
inline const QString requestsLabel = u"Запити"_s;
inline const QString helpLabel = u"Допомога"_s;
inline const QString conclusionsLabel = u"Висновки та иояснення"_s;

// ---- The requests pane: each question is followed by an empty line.
inline const QStringList openingQuestion = {
    u"Чи маєте Ви валідні сертифікати НМТ (ЗНО) з конкурсних предметів?"_s,
    u"Якщо так, введіть конкурсний бал."_s,
};
inline const QString diplomaQuestion = u"Чи маєте Ви диплом коледжу?"_s;
inline const QString workQuestion = u"Чи бажаєте Ви суміщцвати навчання з роботою?"_s;
inline const QString paymentQuestion = u"Чи припускаєте Ви можливість оплати навчання?"_s;
inline const QString skillsQuestion =
    u"У чому Ви бачите найголовнішу складову навичок, які будуть отримані при навчанн?"_s;

// ---- The boxes
// Their caption: the program's name, as its executable is called.
inline const QString boxCaption = u"Abiturient"_s;
inline const QString badWholePart = u"Введено некоректне значення цілої частини конкурсного балу"_s;
inline const QString badFractionalPart =
    u"Введено некоректне значення дробової частини конкурсного балу"_s;
inline const QString budgetWarning =
    u"Вашого конкурсного балу буде недостатньо для вступу за держбюджетом"_s;
// The conversion error's message for the text the score was built as.
inline QString conversionError(const QString &text)
{
    return u"'%1' is not a valid floating point value"_s.arg(text);
}

// ---- The window's report, in the category abiturient.window, of a rule that names a control for
// an action it cannot take: the message starts with this.
inline const QString unplayableAction = u"cannot play"_s;

// ---- The conclusions pane
inline const QStringList noCertificates = {
    u"Вступ на ІТ-спеціальності неможливий."_s,
    u"Рекомендується вступвти на спецальності, що користуються підтримкою."_s,
    u"Питань більше немає."_s,
    QString(),
};
inline const QStringList partTime = {
    u"Рекомендується вступ на заочну форму навчання"_s,
    u"Оскільки є бажання суміщення навчання з роботою"_s,
};
inline const QStringList fullTime = {
    u"Рекомендується вступ на денну форму навчання"_s,
    u"Оскільки не передбачається суміщення навчання з роботою"_s,
};
inline const QStringList shortenedTerm = {
    u"Рекомендується вступ на скорочений термін навчання"_s,
    u"оскільки наявний диплом коледжу і за обраною спеціальністю"_s,
    u"наявною є програма скороченого навчання"_s,
};
inline const QString fullTerm = u"Рекомендується вступ на повний термін навчання"_s;
// The first of the two lines that name the recommended specialty, by skill item.
inline const std::array specialties = {
    u"Рекомендується вступ на спеціальність 121 \"Інженерія программного забезпечення\""_s,
    u"Рекомендується вступ на спеціальність 122 \"Компютерні науки\""_s,
    u"Рекомендується вступ на спеціальність 123 \"Компютерна інженерія\""_s,
    u"Рекомендується вступ на спеціальність 124 \"Системний аналіз\""_s,
    u"Рекомендується вступ на спеціальність 125 \"Кібербезпека та захист інформації\""_s,
    u"Рекомендується вступ на спеціальність 126 \"Інформаційні системи і технології\"\""_s,
};
// The second line: one wording for the first specialty, another for the rest.
inline const QString firstSpecialtyReason = u"як найюільш відповідаюча обраним компетентностям."_s;
inline const QString otherSpecialtyReason = u"як найюільш відповідаючу обраним компетентностям."_s;
inline const QStringList nearestShortenedTerms = {
    u"Програма скороченого навчання за обраною спеціальністю відсутня"_s,
    u"Можливий вступ на програми скороченого навчання за спеціальностями"_s,
    u"121 \"Інженерія программного забезпечення\" або 122 \"Компютерні науки\""_s,
    u"як найбільш близькі до обраної спеціальності"_s,
};
inline const QString partTimePassScore =
    u"Прохідний бал на заочну форму обраної спеціальності у минулому році склав"_s;
inline const QString fullTimePassScore =
    u"Прохідний бал на денну форму обраної спеціальності у минулому році склав"_s;
inline const QStringList contract = {
    u"Вашого конкурсного балу напевно не вистачить для вступу на бюджет."_s,
    u"Рекомендується вступ на контракт"_s,
};
inline const QString budget = u"Рекомендується вступ на бюджет"_s;
inline const QString noMoreQuestions = u"Питань більше немає."_s;

// ---- Last year's budget-funded passing scores by skill item, and the budget warning's bars.
inline constexpr std::array fullTimePassScores = {193, 181, 177, 170, 176, 191};
inline constexpr std::array partTimePassScores = {168, 168, 150, 148, 152, 154};
inline constexpr double partTimeBudgetBar = 148;
inline constexpr double fullTimeBudgetBar = 170;

// ---- What the recommendation names for each skill item after its term line, by index. Only 126
// has no shortened programme: with a college diploma it gets the full term and points to the two
// nearest specialties that have one.
struct Recommendation
{
    QStringList specialty;   // the two lines that name it
    QStringList diplomaTerm; // the term with a college diploma
    QStringList diplomaNote; // what follows the specialty's lines with a college diploma
};
inline const std::array<Recommendation, skillItems.size()> recommendations =
    std::to_array<Recommendation>({
        {{specialties[0], firstSpecialtyReason}, shortenedTerm, {}},
        {{specialties[1], otherSpecialtyReason}, shortenedTerm, {}},
        {{specialties[2], otherSpecialtyReason}, shortenedTerm, {}},
        {{specialties[3], otherSpecialtyReason}, shortenedTerm, {}},
        {{specialties[4], otherSpecialtyReason}, shortenedTerm, {}},
        {{specialties[5], otherSpecialtyReason}, {fullTerm}, nearestShortenedTerms},
    });
static_assert(specialties.size() == skillItems.size() &&
                  fullTimePassScores.size() == skillItems.size() &&
                  partTimePassScores.size() == skillItems.size(),
              "one entry per skill item");

// ---- The typical consultation: certificates, 185 and 250, a diploma, full time, no payment, the
// second skill item. Its conclusions are the work question's full-time pair, then the
// recommendation.
inline const QStringList typicalRecommendation =
    shortenedTerm + QStringList{specialties[1],
                                otherSpecialtyReason,
                                fullTimePassScore,
                                QString::number(fullTimePassScores[1]),
                                budget,
                                noMoreQuestions};
inline const QStringList typicalConclusions = fullTime + typicalRecommendation;

// ---- The help texts, by step: an empty entry is an empty line.
inline const std::array<QStringList, 6> help = {{
    // the score question, and any step outside the six
    {
        u"Конкурсний бал вступника бакалаврату у 2023 році рахується на"_s,
        u"основі результатов національного мультипредметного тесту (НМТ)"_s,
        u"2022-2023 років, або зовнішнього незалежного оцінювання (ЗНО) 2020-2021 років"_s,
        u"Конкурсний бал при вступі на основі повної загальної середньої "_s,
        u"освіти рахується як:"_s,
        u"КБ=(К1*П1+ К2*П2+ К3*П3)/(К1+К2+К3)"_s,
        u"де К1, К2, К3 – вагові коефіцієнти предметів,"_s,
        u"П1, П2, П3 – оцінки за предмети."_s,
        u"Для вступників на основі коледжу і НМТ конкурсний бал рахується так же."_s,
        u"Для вступників на основі коледжу і ЗНО конкурсний бал рахується як:"_s,
        u"КБ=(К1*П1+ К2*П2)/(К1+К2) або КБ=(К1*П1+ К3*П3)/(К1+К3)"_s,
        u"Для всіх IT-спеціальностей вагові коефіцієнти предметів становлять:"_s,
        u"К1 (українська мова) – 0,3;"_s,
        u"К2 (математика) – 0,5;"_s,
        u"К3 – фізика – 0,4; іноземна мова – 0.3; історія України,"_s,
        u"біологія, хімія – 0,2."_s,
        QString(),
    },
    // no certificates
    {
        u"Згідно діючого Порядку прийому до закладів вищої освіти України"_s,
        u"вступ без валідних сертифікатів національного мультипредметного"_s,
        u"тесту (НМТ) 2022-2023 років, або зовнішнього незалежного оцінювання"_s,
        u"(ЗНО) 2020-2021 років спецальності, дозволяється тільки на контракт"_s,
        u"і тільки на спецальності, що користуються підтримкою держави."_s,
        u"Це деякі інженерно-технічні, природничі і освітні спецальності,"_s,
        u"їх перелік є додатком до правил прийому"_s,
        QString(),
    },
    // the diploma
    {
        u"Якщо вступник має диплом коледжу(диплом молодшого спеціаліста,"_s,
        u"фахового молодшого бакалавра, молодшого бакалавра). то він за вибором"_s,
        u"може вступати за дипломом, а не за аттестатом про повну загальну"_s,
        u"середню освіту на скорочений термін навчання. При цьому термін"_s,
        u"навчання на бакалавраті скорочується з 4-х років до 3-х. При цьому"_s,
        u"Вступ можливий лише на спеціальності, які передбачають програми"_s,
        u"скороченої підготовки. У НТУ \"Верестань\" це всі"_s,
        u"ІТ-спеціальності окрім спеціальності 126 \"Інформаційні системи"_s,
        u"та технології\""_s,
        QString(),
    },
    // work
    {
        u"Якщо вступник планує суміщувати навчання з роботою, то варто"_s,
        u"вступати на заочну форму навчання, а не на денну. На денній формі"_s,
        u"заняття проводяться кожний будній день протягом навчального року."_s,
        u"На заочній формі заняття проводяться в дві сесії на рік,"_s,
        u"кожна протягом 2-3 тижні"_s,
    },
    // payment
    {
        u"Вартість навчання в НТУ \"Верестань\" у 2023-2034"_s,
        u"навчальному році для всіх спеціальностей галузі знань"_s,
        u"12 \"Інформаційні технології\" окрім спеціальності"_s,
        u"124 \"Системний аналіз\" 24 тис.грн. на рік на денній формі,"_s,
        u"12 тис.грн. на рік на заочній формі, для спеціальності"_s,
        u"124 \"Системний аналіз\" 20 тис.грн. на рік на денній формі,"_s,
        u"10 тис.грн. на рік на заочній формі"_s,
    },
    // the skills question
    {
        u"Cпеціальність 121 \"Інженерія програмного забезпечення\""_s,
        u"Випускаюча кафедра \"Тарвелі\""_s,
        u"Спеціальність орієнтована на практичні аспекти розробки"_s,
        u"програмного забезпечення"_s,
        u"Минулорічні прохідні бали на бюджет 193 на денній формі,"_s,
        u"168 на заочній формі"_s,
        u"Cпеціальність 122 \"Компютерні науки\""_s,
        u"Випускаюча кафедра \"Тарвелі\""_s,
        u"Спеціальність орієнтована на теоретичні аспекти розробки"_s,
        u"програмного забезпечення"_s,
        u"Минулорічні прохідні бали на бюджет 181 на денній формі,"_s,
        u"168 на заочній формі"_s,
        u"Cпеціальність 123 \"Компютерна інженерія\""_s,
        u"Випускаюча кафедра \"Квіртона\""_s,
        u"Спеціальність орієнтована на апаратне забезпечення"_s,
        u"інформаційних технологій"_s,
        u"Минулорічні прохідні бали на бюджет 176 на денній формі,"_s,
        u"150 на заочній формі"_s,
        u"Cпеціальність 124 \"Системний аналіз\""_s,
        u"Випускаюча кафедра \"Лендрава\""_s,
        u"Спеціальність орієнтована на математичне забезпечення"_s,
        u"інформаційних технологій"_s,
        u"Минулорічні прохідні бали на бюджет 170 на денній формі,"_s,
        u"149 на заочній формі"_s,
        u"Cпеціальність 125 \"Кібербезпека та захист інформації\""_s,
        u"Випускаюча кафедра \"Мосфіра\""_s,
        u"Спеціальність орієнтована на апаратно-програмні засоби захисту"_s,
        u"інформації в компютерних та телекомуніувційних системах та мережах\""_s,
        u"Минулорічні прохідні бали на бюджет 176 на денній формі,"_s,
        u"152 на заочній формі"_s,
        u"Cпеціальність 126 \"Інформаційні системи і технології\""_s,
        u"Випускаюча кафедра \"Квіртона\""_s,
        u"Спеціальність орієнтована на широке коло питань"_s,
        u"інформаційних технологій з орієнтацієй на програмне забезпечення"_s,
        u"Минулорічні прохідні бали на бюджет 191 на денній формі,"_s,
        u"153 на заочній формі"_s,
    },
}};
// ---- The window's layout: every control with its parent (empty for the window itself), its place
// and size in its parent at 96 dots per inch, and its text or caption (a radio group's caption;
// its items are listed above).
struct LayoutControl
{
    enum class Kind { Label, RadioGroup, GroupBox, Edit, Button, Pane };
    const char *name;
    Kind kind;
    const char *parent;
    QRect geometry;
    QString text;
};
// The window's outer frame, title bar and borders included, and the screen position of its top-left
// corner that the layout gives.
inline constexpr QSize windowFrame{1362, 738};
inline constexpr QPoint windowPosition{-205, 55};
// The window's inside, its frame left out.
inline constexpr QSize windowSize{1346, 699};
// The layout's font as the window names it: the family, the size of every control's text and the
// larger size of the welcome line. Where the family is missing the look's substitutes stand in.
inline const QString layoutFontFamily = u"MS Sans Serif"_s;
inline constexpr int layoutPointSize = 8;
inline constexpr int welcomePointSize = 16;
using Kind = LayoutControl::Kind;
inline const std::array<LayoutControl, 24> layout = {{
    {"Label5", Kind::Label, "", {160, 24, 1083, 24}, welcome},
    {"RadioGroup1", Kind::RadioGroup, "", {32, 88, 593, 57}, questionCaptions[0]},
    {"RadioGroup2", Kind::RadioGroup, "", {32, 208, 593, 57}, questionCaptions[1]},
    {"RadioGroup3", Kind::RadioGroup, "", {32, 328, 593, 57}, questionCaptions[2]},
    {"RadioGroup4", Kind::RadioGroup, "", {32, 448, 593, 57}, questionCaptions[3]},
    {"RadioGroup5", Kind::RadioGroup, "", {32, 568, 593, 129}, questionCaptions[4]},
    {"GroupBox1", Kind::GroupBox, "", {648, 80, 193, 201}, scoreEntryCaption},
    {"Label1", Kind::Label, "GroupBox1", {8, 24, 145, 13}, wholePartLabel},
    {"Edit1", Kind::Edit, "GroupBox1", {72, 48, 25, 21}, untypedScoreField},
    {"Label2", Kind::Label, "GroupBox1", {8, 72, 168, 13}, fractionalPartLabel},
    {"Edit2", Kind::Edit, "GroupBox1", {72, 96, 33, 21}, untypedScoreField},
    {"Label4", Kind::Label, "GroupBox1", {8, 128, 127, 13}, scoreLabelCaption},
    {"Label3", Kind::Label, "GroupBox1", {72, 152, 3, 13}, u""_s},
    {"Button1", Kind::Button, "", {648, 320, 193, 25}, restartButton},
    {"Button4", Kind::Button, "", {648, 360, 193, 25}, enterScoreButton},
    {"Button2", Kind::Button, "", {648, 400, 193, 25}, helpButton},
    {"Button3", Kind::Button, "", {648, 440, 193, 25}, exitButton},
    {"GroupBox2", Kind::GroupBox, "", {864, 80, 481, 617}, dialogueCaption},
    {"Label6", Kind::Label, "GroupBox2", {16, 24, 36, 13}, requestsLabel},
    {"Memo1", Kind::Pane, "GroupBox2", {8, 48, 465, 153}, u""_s},
    {"Label7", Kind::Label, "GroupBox2", {24, 232, 52, 13}, helpLabel},
    // The help pane opens with one empty line.
    {"Memo2", Kind::Pane, "GroupBox2", {8, 256, 465, 153}, u"\n"_s},
    {"Label8", Kind::Label, "GroupBox2", {32, 432, 120, 13}, conclusionsLabel},
    {"Memo3", Kind::Pane, "GroupBox2", {8, 456, 465, 153}, u""_s},
}};

} // namespace expected
