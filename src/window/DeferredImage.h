#pragma once

#include <QImage>

#include <functional>
#include <utility>

namespace zelvio {

// An image that may be drawn only when it is first asked for: the built-in look's pictures cost start-up time and
// are rarely seen, since a skin usually replaces them before the window is first painted.
class DeferredImage
{
public:
    void set(const QImage& image)
    {
        m_image = image;
        m_draw = nullptr;
    }
    void defer(std::function<QImage()> draw)
    {
        m_image = {};
        m_draw = std::move(draw);
    }
    [[nodiscard]] const QImage& get()
    {
        if (m_draw)
            m_image = std::exchange(m_draw, nullptr)();
        return m_image;
    }

private:
    QImage m_image;
    std::function<QImage()> m_draw;
};

} // namespace zelvio
