/*
 * Turns property values and rectangles already fetched into frame margins and a screen's free
 * area. Results depend on the arguments alone. An empty optional means the answers settle nothing,
 * as distinct from zero margins.
 */
#include "platform/xreading.h"

QRect outerRect(int x, int y, int width, int height, int border)
{
    return QRect(x, y, width + 2 * border, height + 2 * border);
}

std::optional<QMargins> toldExtents(const XValues &extents)
{
    if (extents.size() != 4)
        return std::nullopt;
    // QMargins takes left, top, right, bottom, so the middle two swap: {1, 2, 3, 4} gives top 3
    // and right 2.
    return QMargins(int(extents[0]), int(extents[2]), int(extents[1]), int(extents[3]));
}

std::optional<QMargins> unframedFrame(const XValues &rootCheck, const XValues &itsCheck)
{
    if (!rootCheck.empty() && !itsCheck.empty())
        return std::nullopt;
    return QMargins();
}

QMargins frameBetween(const QRect &frame, const QRect &client)
{
    return QMargins(client.left() - frame.left(), client.top() - frame.top(),
                    frame.right() - client.right(), frame.bottom() - client.bottom());
}

std::optional<QRect> freeArea(const FreeAreaAnswers &answers)
{
    QRect device = answers.device;
    if (answers.lone) {
        // Qt keeps a screen's top-left corner in device pixels and rounds its size; the root
        // window tells the exact size.
        if (!answers.root)
            return std::nullopt;
        device.setSize(answers.root->size());
    }
    const XValues &areas = answers.workAreas;
    // Four values per desktop: desktop 2 starts at index 8 and needs twelve values, else the whole
    // screen is returned.
    const std::size_t at = 4 * (answers.currentDesktop.empty() ? 0 : answers.currentDesktop[0]);
    if (areas.size() < at + 4)
        return device;
    const QRect area{int(areas[at]), int(areas[at + 1]), int(areas[at + 2]), int(areas[at + 3])};
    const QRect free = area.intersected(device);
    return free.isEmpty() ? device : free;
}
