// LayoutCheck: what a player would call an unreadable screen, found in what the UI draws.
// It reads the frame's draw list (every quad where it lands on screen, in drawing order, with
// its colour and picture) and reports, for the objects under one root:
//   - a text or button that lies outside its frame (the nearest panel, button or plain block
//     drawn above it that is not a full-screen backdrop; pictures under "image/" carry labels
//     beside them and frame nothing) or off the screen;
//   - two texts whose glyphs overlap;
//   - a text whose colour against what is drawn behind it has a contrast ratio below 4.5:1;
//   - a label covered by a picture of its own group (a sibling's, or its parent's sibling's), unless
//     the picture is a see-through veil over the whole of the label's frame (a locked panel);
//   - a text or button under the (simulated) notch;
//   - a text cut by its own box: a line it drops, or a glyph beyond its rectangle;
//   - an opaque white picture with no sprite (a picture whose sprite never came: a blank block);
//   - a tap target (a button or toggle with what it catches taps on) under 44 × 44 pixels;
//   - a button or toggle that nothing listens to;
//   - a list whose rows reach beyond its viewport where no drag can bring them in;
//   - a close button not made from the close-button template (a cross written as a letter, or
//     a close button without its picture);
//   - a "+" button that is not the round button;
//   - a button that offers an advert (its label speaks of one) without the video mark;
//   - a switch that, off, draws nothing where its mark stands when on (no knob);
//   - a cover, dim or highlight over a picture of its size that draws where the picture's
//     shape leaves a corner empty (a square dim over a rounded card).
// Paths in the report are relative to the root, which is named first.
#pragma once

#include <string>
#include <vector>

#include "engine/runtime/Math.h"

class LogCapture;

namespace engine {
class GameObject;
}

// A screen shape the screen tests draw on: the reference canvas, and a 9:19.5 phone whose
// notch cuts 88 pixels from the top.
struct ScreenShape {
    const char* name;
    engine::Vec2i size;
    int notch;
};
inline constexpr ScreenShape kScreenShapes[] = {{"Reference", {750, 1334}, 0}, {"TallWithNotch", {750, 1625}, 88}};

struct LayoutFinding {
    std::string kind;    // "outside its frame", "off the screen", "texts overlap", "low contrast",
                         // "covered by an image", "under the notch", "text cut", "blank picture",
                         // "small tap target", "no listener", "cannot scroll", "other close button",
                         // "no video mark", "other plus button", "switch without knob", "out of its shape", "error logged", "missing picture", "outside its picture",
                         // "tap taken", "empty dialog"
    std::string path;    // the text or button
    std::string other;   // the frame, the other text, the covering image ("" when none)
    std::string detail;  // numbers: rectangles in screen pixels (x, y from the top left), ratios
};

struct LayoutCheckOptions {
    float tolerance = 2.0f;        // screen pixels an edge may stray
    double minContrast = 4.5;
    bool checkContrast = true;
    float minTapTarget = 44.0f;    // screen pixels each side
    // A template built bare, not opened by the code that fills it: its pictures and listeners
    // come from that code, so blank pictures and controls without listeners are not told.
    bool bare = false;
};

// Brings the layouts up to date and checks what the current frame would draw.
std::vector<LayoutFinding> CheckLayout(const engine::GameObject& root, const LayoutCheckOptions& options = {});

// What a test that has a screen open asks: the layout check of it, and each error logged into
// `logs` from its record `fromRecord` on (the screen's opening) as an "error logged" finding.
std::vector<LayoutFinding> CheckScreen(const engine::GameObject& root, const LogCapture& logs, std::size_t fromRecord = 0,
                                       const LayoutCheckOptions& options = {});

// One line per finding, "<root name>: <kind>: <path> [<other>] <detail>", for test failures.
std::string DescribeFindings(const std::string& where, const std::vector<LayoutFinding>& findings);
