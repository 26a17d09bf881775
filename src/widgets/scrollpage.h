// The window's page, in a scroll area that shows it whole where the window is large enough and
// scrolls it where the screen is smaller.
#pragma once

#include <QScrollArea>

class ScrollPage : public QScrollArea
{
    Q_OBJECT

public:
    // Takes `page`, at its own size.
    explicit ScrollPage(QWidget *page, QWidget *parent = nullptr);

protected:
    bool focusNextPrevChild(bool next) override;

private:
    void showControl(const QWidget *control);
};
