#pragma once

// The screens' designed places in plain C++, without Qt: programs that look at the screens from
// outside (the bench's X probe) read the same figures as the screens themselves.

// A rectangle in the designers' pixels: on the display for a window's outer place, in the client
// area for what is inside it.
struct DesignedRect
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

struct FrameMargins
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// The frame the designed outer sizes assume: a standard sizeable frame with a caption at 96 dpi.
// The client area is the designed outer size less this.
inline constexpr FrameMargins DesignedFrame{8, 31, 8, 8};

// A screen's window as designed: its caption (UTF-8) and its outer place.
struct ScreenPlace
{
    const char* title = "";
    DesignedRect outer;

    // The client area in its own coordinates: the outer size less the designed frame.
    constexpr DesignedRect client() const
    {
        return {0, 0, outer.width - DesignedFrame.left - DesignedFrame.right,
                outer.height - DesignedFrame.top - DesignedFrame.bottom};
    }
};
