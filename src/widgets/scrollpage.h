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

    // The thickness of each scroll bar: the vertical one's width, the horizontal one's height.
    QSize barExtents() const;

protected:
    bool focusNextPrevChild(bool next) override;

private:
    void showControl(const QWidget *control);
};
