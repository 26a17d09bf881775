// The program's one window. Its layout, texts and tab order live in form1.ui; each question's
// handler reads its control, asks the consultation's rule what follows and plays the answer on
// the controls. The rules hold all the knowledge and never see a widget.
#pragma once

#include "consult/windowactions.h"

#include <QChar>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>

class Announcer;
class ScrollPage;

namespace Ui {
class TForm1;
}

class TForm1 : public QWidget
{
    Q_OBJECT

public:
    explicit TForm1(QWidget *parent = nullptr);
    ~TForm1() override;
    Q_DISABLE_COPY_MOVE(TForm1)

    // Where the decimal separator comes from: the regional settings unless a test says otherwise.
    // It is read now and again whenever the system announces a change of locale.
    void setDecimalSeparatorSource(std::function<QChar()> source);
    QChar decimalSeparator() const { return m_decimalSeparator; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void Button3Click();
    void FormCreate();
    void Button1Click();
    void RadioGroup1Click();
    void Button4Click();
    void Button2Click();
    void RadioGroup2Click();
    void RadioGroup3Click();
    void RadioGroup4Click();
    void RadioGroup5Click();

    void play(const consult::WindowActions &actions);
    void play(const consult::WindowAction &action);
    void announceNewLines(const consult::WindowActions &actions);
    QWidget *widgetOf(const consult::WindowAction &action) const;
    template <typename Widget> Widget *controlAs(const consult::WindowAction &action) const;
    void cannotPlay(const consult::WindowAction &action) const;

    std::unique_ptr<Ui::TForm1> m_ui;
    ScrollPage *m_scrollPage = nullptr;
    QWidget *m_page = nullptr; // the layout, at its own size; it scrolls where the screen is small
    Announcer *m_announcer = nullptr; // speaks what the rules write where the focus is not
    // The widget behind each control a rule can name, in the order of consult::Control.
    std::array<QWidget *, consult::kControlCount> m_controls{};
    std::function<QChar()> m_decimalSeparatorSource;
    QChar m_decimalSeparator;
};

// The one window, for as long as it exists.
extern TForm1 *Form1;
