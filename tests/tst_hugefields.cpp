// The score fields have no length limit: a text of a megabyte pasted into either of them is kept
// whole and the score entry reads all of it.
#include "consult/consultstate.h"
#include "ui/form1.h"
#include "ui/application.h"
#include "widgets/boxes.h"
#include "windowtest.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace Qt::StringLiterals;

class TestHugeFields : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { setUpApplication(); }
    void pastedMegabyteIsKeptAndRead_data();
    void pastedMegabyteIsKeptAndRead();
};

void TestHugeFields::pastedMegabyteIsKeptAndRead_data()
{
    QTest::addColumn<QString>("wholePart");
    QTest::addColumn<QString>("fractionalPart");
    QTest::addColumn<double>("score");

    constexpr qsizetype megabyte = 1 << 20;
    QTest::newRow("spaces before the integer part")
        << QString(megabyte, u' ') + u"150"_s << u"5"_s << 150.5;
    // Only the last of a megabyte of digits after the separator is not a zero.
    QTest::newRow("zeros before the last fractional digit")
        << u"150"_s << QString(megabyte, u'0') + u"5"_s << 150.0;
}

void TestHugeFields::pastedMegabyteIsKeptAndRead()
{
    QFETCH(QString, wholePart);
    QFETCH(QString, fractionalPart);
    QFETCH(double, score);

    QList<ShownBox> boxes;
    setBoxRecorder([&boxes](const ShownBox &box) { boxes.append(box); });
    TForm1 form;
    form.setDecimalSeparatorSource([] { return QChar(u','); });
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    const WindowControls ui(form);
    click(ui.RadioGroup1Yes);
    QCOMPARE(ui.RadioGroup1->itemIndex(), 0);

    for (const auto &[edit, text] : {std::pair{ui.Edit1, wholePart}, {ui.Edit2, fractionalPart}}) {
        QTest::mouseClick(edit, Qt::LeftButton);
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(edit->text().size(), text.size());
    }
    QTest::mouseClick(ui.Button4, Qt::LeftButton);
    setBoxRecorder({});

    QCOMPARE(boxes.size(), 0);
    QCOMPARE(ConsultState.Step, csDiploma);
    QCOMPARE(ConsultState.Score, score);
}

QTEST_MAIN(TestHugeFields)
#include "tst_hugefields.moc"
