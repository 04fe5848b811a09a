/*
 * Packs pictures into one texture and describes the result as text in two formats. packSheet trims
 * the frames, tries several texture widths with shelfPack, keeps the best layout and copies the
 * pixels in. The PackedSheet it returns is all that sheetPlist and skeletonAtlas read. Sorting by
 * name and by size makes the layout independent of the order the frames arrive in, provided their
 * names differ.
 */
#include "tools/assetgen/SheetPacker.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <tuple>

namespace assetgen {

namespace {

struct Item {
  std::string name;
  // Points into packSheet's own `frames`, so that vector must not be sorted or resized once items
  // exist.
  const Picture* picture;
  PixelRect kept;  // part of the picture kept
};

// Shelf packing at a fixed width; returns the height used, with the rectangles in `placed`.
int shelfPack(const std::vector<Item>& items, int width, std::vector<PixelRect>& placed) {
  placed.assign(items.size(), PixelRect{});
  int x = 0, y = 0, shelfHeight = 0;
  for (std::size_t i = 0; i < items.size(); ++i) {
    // Each frame carries padding on all four sides, so two neighbours end up twice the padding
    // apart.
    const int w = items[i].kept.w + 2 * kSheetPadding, h = items[i].kept.h + 2 * kSheetPadding;
    // At x = 0 the shelf is still empty, and a new one would gain nothing. At width 64, a second
    // cell 40 wide no longer fits beside the first and starts a new shelf.
    if (x + w > width && x > 0) {
      y += shelfHeight;
      x = 0;
      shelfHeight = 0;
    }
    // The stored rectangle is the picture area alone, without the padding.
    placed[i] = PixelRect{x + kSheetPadding, y + kSheetPadding, items[i].kept.w, items[i].kept.h};
    x += w;
    shelfHeight = std::max(shelfHeight, h);
  }
  // The last shelf is still open and not yet counted in y. No items give 0.
  return y + shelfHeight;
}

// These three are enough for text between tags, the only place it is used; quotes matter only
// inside attributes.
std::string escapeXml(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// %g drops trailing zeros, so 3.0 prints as "3" and half pixels as "2.5".
std::string number(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

}  // namespace

PackedSheet packSheet(std::vector<FrameSource> frames, bool trim) {
  std::sort(frames.begin(), frames.end(),
            [](const FrameSource& a, const FrameSource& b) { return a.name < b.name; });
  std::vector<Item> items;
  long long area = 0;
  int widest = 1;
  for (const FrameSource& f : frames) {
    const PixelRect kept =
        trim ? opaqueBounds(f.picture) : PixelRect{0, 0, f.picture.width, f.picture.height};
    items.push_back(Item{f.name, &f.picture, kept});
    // Counts the padding too, since this sum decides when the width search below stops.
    area += static_cast<long long>(kept.w + 2 * kSheetPadding) * (kept.h + 2 * kSheetPadding);
    widest = std::max(widest, kept.w + 2 * kSheetPadding);
  }
  // Tallest first, then widest, then by name: shelves fill evenly and the order is fixed.
  std::vector<Item> order = items;
  std::sort(order.begin(), order.end(), [](const Item& a, const Item& b) {
    return std::make_tuple(-a.kept.h, -a.kept.w, a.name) < std::make_tuple(-b.kept.h, -b.kept.w, b.name);
  });
  // The narrowest power-of-two width (at least the widest frame) whose square-ish area is least.
  int bestWidth = 0, bestHeight = 0;
  std::vector<PixelRect> placed, bestPlaced;
  for (int width = 64; width <= 8192; width *= 2) {
    if (width < widest) continue;
    const int height = shelfPack(order, width, placed);
    // The cost is the square of the longer side: 256 by 300 costs 90000 and 512 by 150 costs
    // 262144, so the narrower one wins. On a tie the earlier, narrower width stays.
    const long long cost = static_cast<long long>(std::max(width, height)) * std::max(width, height);
    const long long bestCost =
        static_cast<long long>(std::max(bestWidth, bestHeight)) * std::max(bestWidth, bestHeight);
    if (bestWidth == 0 || cost < bestCost) {
      bestWidth = width;
      bestHeight = height;
      bestPlaced = placed;
    }
    // Stops once the square of this width is over four times the frames' area. An area of 10000
    // ends the search after 256, as 65536 is more than 40000.
    if (static_cast<long long>(width) * width > 4 * area) break;
  }
  PackedSheet sheet;
  // Rounds the height up to a multiple of 4, so 30 becomes 32. With no frames the result is a
  // transparent texture of 64 by 1.
  sheet.texture = Picture(bestWidth, std::max(1, (bestHeight + 3) / 4 * 4));
  for (std::size_t i = 0; i < order.size(); ++i) {
    const Item& item = order[i];
    // Placements match `order` by index, so that vector must stay as it was when shelfPack ran.
    const PixelRect& at = bestPlaced[i];
    blit(*item.picture, item.kept, sheet.texture, at.x, at.y);
    // Half the padding is filled with edge colour, so the borders of two neighbours take at most
    // half the gap between them.
    extrude(sheet.texture, at, kSheetPadding / 2);
    PackedFrame frame;
    frame.name = item.name;
    frame.rect = at;
    frame.sourceWidth = item.picture->width;
    frame.sourceHeight = item.picture->height;
    frame.trimLeft = item.kept.x;
    frame.trimTop = item.kept.y;
    sheet.frames.push_back(frame);
  }
  // Back to name order, so the lists written from the sheet do not follow the packing order.
  std::sort(sheet.frames.begin(), sheet.frames.end(),
            [](const PackedFrame& a, const PackedFrame& b) { return a.name < b.name; });
  return sheet;
}

std::string sheetPlist(const PackedSheet& sheet, const std::string& textureFileName) {
  std::string out =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<plist version=\"1.0\">\n<dict>\n  <key>frames</key>\n  <dict>\n";
  for (const PackedFrame& f : sheet.frames) {
    // The offset is how far the kept part's centre lies from the picture's centre, y up.
    const double offsetX = f.trimLeft + f.rect.w / 2.0 - f.sourceWidth / 2.0;
    // For a picture 80 high with 40 rows kept from row 10, this is 40 - 30 = 10: the kept part's
    // centre lies 10 above the middle.
    const double offsetY = f.sourceHeight / 2.0 - (f.trimTop + f.rect.h / 2.0);
    out += "    <key>" + escapeXml(f.name) + "</key>\n    <dict>\n";
    out += "      <key>frame</key><string>{{" + std::to_string(f.rect.x) + "," + std::to_string(f.rect.y) +
           "},{" + std::to_string(f.rect.w) + "," + std::to_string(f.rect.h) + "}}</string>\n";
    out += "      <key>offset</key><string>{" + number(offsetX) + "," + number(offsetY) + "}</string>\n";
    // shelfPack never turns a frame, so this is fixed.
    out += "      <key>rotated</key><false/>\n";
    // Where the kept part lay in the untrimmed picture, measured from the top left, unlike the
    // offset above.
    out += "      <key>sourceColorRect</key><string>{{" + std::to_string(f.trimLeft) + "," +
           std::to_string(f.trimTop) + "},{" + std::to_string(f.rect.w) + "," + std::to_string(f.rect.h) +
           "}}</string>\n";
    out += "      <key>sourceSize</key><string>{" + std::to_string(f.sourceWidth) + "," +
           std::to_string(f.sourceHeight) + "}</string>\n";
    out += "    </dict>\n";
  }
  out += "  </dict>\n  <key>metadata</key>\n  <dict>\n";
  out += "    <key>format</key><integer>2</integer>\n";
  out += "    <key>size</key><string>{" + std::to_string(sheet.texture.width) + "," +
         std::to_string(sheet.texture.height) + "}</string>\n";
  out += "    <key>textureFileName</key><string>" + escapeXml(textureFileName) + "</string>\n";
  out += "  </dict>\n</dict>\n</plist>\n";
  return out;
}

std::string skeletonAtlas(const PackedSheet& sheet, const std::string& pageFileName) {
  std::string out = pageFileName + "\n";
  out += "size: " + std::to_string(sheet.texture.width) + "," + std::to_string(sheet.texture.height) + "\n";
  out += "format: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n";
  for (const PackedFrame& f : sheet.frames) {
    // The offset here counts from the picture's bottom edge, while xy counts from the texture's
    // top. A height of 80 with 40 rows kept from row 10 leaves 30 below.
    const int bottom = f.sourceHeight - f.trimTop - f.rect.h;
    out += f.name + "\n";
    out += "  rotate: false\n";
    out += "  xy: " + std::to_string(f.rect.x) + ", " + std::to_string(f.rect.y) + "\n";
    out += "  size: " + std::to_string(f.rect.w) + ", " + std::to_string(f.rect.h) + "\n";
    out += "  orig: " + std::to_string(f.sourceWidth) + ", " + std::to_string(f.sourceHeight) + "\n";
    out += "  offset: " + std::to_string(f.trimLeft) + ", " + std::to_string(bottom) + "\n";
    out += "  index: -1\n";
  }
  return out;
}

}  // namespace assetgen
