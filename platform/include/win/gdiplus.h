// The GDI+ flat interface, the subset this platform provides: start-up and shut-down,
// graphics over a DC, solid and linear-gradient brushes, pens, lines, rectangles,
// polygons, paths of lines and arcs, and regions used as clips.
//
// Types and enumerations are in namespace Gdiplus; the flat functions have C linkage
// and are declared in Gdiplus too (callers write `using namespace Gdiplus;` or qualify).
//
// Drawing is aliased and follows GDI+'s default pixel offset mode: pixel centres have
// integer coordinates, so the pixel (x, y) covers [x - 0.5, x + 0.5) x [y - 0.5, y + 0.5).
// A filled area covers the pixels whose centres lie inside it; a centre on a left or top
// edge is inside, on a right or bottom edge outside. A pen at most one pixel wide draws
// a one-pixel line through the pixels nearest the line, both end points included; its
// alignment does not move it. A wider pen covers the area of its width around the line
// (PenAlignmentCenter) or, on closed figures, inside the outline (PenAlignmentInset).
// Coordinates are the DC's logical coordinates: its viewport and window origins,
// right-to-left layout and clip region apply.
//
// Limits: no world transforms, no anti-aliasing, no text or images; pens have flat caps
// and mitred joins (no miter limit); wide pens on open figures join segments without
// fill; regions are sets of whole pixels. Every function but GdiplusStartup returns
// GdiplusNotInitialized while GDI+ is not started, except the Delete functions, which
// always work.
#pragma once

#include <win/types.h>

namespace Gdiplus {

typedef float REAL;
typedef DWORD ARGB;

enum Status {
  Ok = 0,
  GenericError = 1,
  InvalidParameter = 2,
  OutOfMemory = 3,
  ObjectBusy = 4,
  InsufficientBuffer = 5,
  NotImplemented = 6,
  Win32Error = 7,
  WrongState = 8,
  Aborted = 9,
  FileNotFound = 10,
  ValueOverflow = 11,
  AccessDenied = 12,
  UnknownImageFormat = 13,
  FontFamilyNotFound = 14,
  FontStyleNotFound = 15,
  NotTrueTypeFont = 16,
  UnsupportedGdiplusVersion = 17,
  GdiplusNotInitialized = 18,
  PropertyNotFound = 19,
  PropertyNotSupported = 20,
};
typedef Status GpStatus;

enum FillMode { FillModeAlternate = 0, FillModeWinding = 1 };
enum WrapMode {
  WrapModeTile = 0,
  WrapModeTileFlipX = 1,
  WrapModeTileFlipY = 2,
  WrapModeTileFlipXY = 3,
  WrapModeClamp = 4,
};
enum Unit {
  UnitWorld = 0,
  UnitDisplay = 1,
  UnitPixel = 2,
  UnitPoint = 3,
  UnitInch = 4,
  UnitDocument = 5,
  UnitMillimeter = 6,
};
enum PenAlignment { PenAlignmentCenter = 0, PenAlignmentInset = 1 };
enum CombineMode {
  CombineModeReplace = 0,
  CombineModeIntersect = 1,
  CombineModeUnion = 2,
  CombineModeXor = 3,
  CombineModeExclude = 4,
  CombineModeComplement = 5,
};
typedef FillMode GpFillMode;
typedef WrapMode GpWrapMode;
typedef Unit GpUnit;
typedef PenAlignment GpPenAlignment;

struct Point { INT X; INT Y; };
struct PointF { REAL X; REAL Y; };
struct Rect { INT X; INT Y; INT Width; INT Height; };
struct RectF { REAL X; REAL Y; REAL Width; REAL Height; };
typedef Point GpPoint;
typedef PointF GpPointF;
typedef Rect GpRect;
typedef RectF GpRectF;

// Opaque objects; the values handed out are checked on every call, so a deleted or
// foreign object is refused with InvalidParameter.
class GpGraphics;
class GpBrush;
class GpSolidFill;
class GpLineGradient;
class GpPen;
class GpPath;
class GpRegion;

typedef void(WINAPI* DebugEventProc)(int level, CHAR* message);
typedef Status(WINAPI* NotificationHookProc)(ULONG_PTR* token);
typedef void(WINAPI* NotificationUnhookProc)(ULONG_PTR token);

struct GdiplusStartupInput {
  UINT GdiplusVersion = 1;
  DebugEventProc DebugEventCallback = nullptr;
  BOOL SuppressBackgroundThread = FALSE;
  BOOL SuppressExternalCodecs = FALSE;
};
struct GdiplusStartupOutput {
  NotificationHookProc NotificationHook;
  NotificationUnhookProc NotificationUnhook;
};

extern "C" {

// Start-up is counted: each successful GdiplusStartup hands out a new token, and GDI+
// stays started until every token is shut down. An unknown or repeated token is ignored.
TALIX_EXPORT Status WINAPI GdiplusStartup(ULONG_PTR* token, const GdiplusStartupInput* input,
                                          GdiplusStartupOutput* output);
TALIX_EXPORT void WINAPI GdiplusShutdown(ULONG_PTR token);

TALIX_EXPORT GpStatus WINAPI GdipCreateFromHDC(HDC hdc, GpGraphics** graphics);
TALIX_EXPORT GpStatus WINAPI GdipDeleteGraphics(GpGraphics* graphics);
TALIX_EXPORT GpStatus WINAPI GdipSetClipRegion(GpGraphics* graphics, GpRegion* region,
                                               CombineMode mode);
TALIX_EXPORT GpStatus WINAPI GdipResetClip(GpGraphics* graphics);

TALIX_EXPORT GpStatus WINAPI GdipCreateSolidFill(ARGB color, GpSolidFill** brush);
TALIX_EXPORT GpStatus WINAPI GdipCreateLineBrushFromRectWithAngle(
    const GpRectF* rect, ARGB color1, ARGB color2, REAL angle, BOOL isAngleScalable,
    GpWrapMode wrapMode, GpLineGradient** lineGradient);
TALIX_EXPORT GpStatus WINAPI GdipCreateLineBrushFromRectWithAngleI(
    const GpRect* rect, ARGB color1, ARGB color2, REAL angle, BOOL isAngleScalable,
    GpWrapMode wrapMode, GpLineGradient** lineGradient);
TALIX_EXPORT GpStatus WINAPI GdipSetLineWrapMode(GpLineGradient* brush, GpWrapMode wrapMode);
TALIX_EXPORT GpStatus WINAPI GdipDeleteBrush(GpBrush* brush);

TALIX_EXPORT GpStatus WINAPI GdipCreatePen1(ARGB color, REAL width, GpUnit unit, GpPen** pen);
TALIX_EXPORT GpStatus WINAPI GdipCreatePen2(GpBrush* brush, REAL width, GpUnit unit,
                                            GpPen** pen);
TALIX_EXPORT GpStatus WINAPI GdipSetPenMode(GpPen* pen, GpPenAlignment penMode);
TALIX_EXPORT GpStatus WINAPI GdipDeletePen(GpPen* pen);

TALIX_EXPORT GpStatus WINAPI GdipFillRectangle(GpGraphics* graphics, GpBrush* brush, REAL x,
                                               REAL y, REAL width, REAL height);
TALIX_EXPORT GpStatus WINAPI GdipFillRectangleI(GpGraphics* graphics, GpBrush* brush, INT x,
                                                INT y, INT width, INT height);
TALIX_EXPORT GpStatus WINAPI GdipFillPolygon(GpGraphics* graphics, GpBrush* brush,
                                             const GpPointF* points, INT count,
                                             GpFillMode fillMode);
TALIX_EXPORT GpStatus WINAPI GdipFillPolygonI(GpGraphics* graphics, GpBrush* brush,
                                              const GpPoint* points, INT count,
                                              GpFillMode fillMode);
TALIX_EXPORT GpStatus WINAPI GdipFillPath(GpGraphics* graphics, GpBrush* brush, GpPath* path);

TALIX_EXPORT GpStatus WINAPI GdipDrawLine(GpGraphics* graphics, GpPen* pen, REAL x1, REAL y1,
                                          REAL x2, REAL y2);
TALIX_EXPORT GpStatus WINAPI GdipDrawLineI(GpGraphics* graphics, GpPen* pen, INT x1, INT y1,
                                           INT x2, INT y2);
TALIX_EXPORT GpStatus WINAPI GdipDrawRectangle(GpGraphics* graphics, GpPen* pen, REAL x,
                                               REAL y, REAL width, REAL height);
TALIX_EXPORT GpStatus WINAPI GdipDrawRectangleI(GpGraphics* graphics, GpPen* pen, INT x,
                                                INT y, INT width, INT height);
TALIX_EXPORT GpStatus WINAPI GdipDrawPolygonI(GpGraphics* graphics, GpPen* pen,
                                              const GpPoint* points, INT count);
TALIX_EXPORT GpStatus WINAPI GdipDrawPath(GpGraphics* graphics, GpPen* pen, GpPath* path);

TALIX_EXPORT GpStatus WINAPI GdipCreatePath(GpFillMode brushMode, GpPath** path);
TALIX_EXPORT GpStatus WINAPI GdipAddPathLine(GpPath* path, REAL x1, REAL y1, REAL x2, REAL y2);
TALIX_EXPORT GpStatus WINAPI GdipAddPathLineI(GpPath* path, INT x1, INT y1, INT x2, INT y2);
TALIX_EXPORT GpStatus WINAPI GdipAddPathArc(GpPath* path, REAL x, REAL y, REAL width,
                                            REAL height, REAL startAngle, REAL sweepAngle);
TALIX_EXPORT GpStatus WINAPI GdipAddPathArcI(GpPath* path, INT x, INT y, INT width, INT height,
                                             REAL startAngle, REAL sweepAngle);
TALIX_EXPORT GpStatus WINAPI GdipClosePathFigure(GpPath* path);
TALIX_EXPORT GpStatus WINAPI GdipDeletePath(GpPath* path);

TALIX_EXPORT GpStatus WINAPI GdipCreateRegionRect(const GpRectF* rect, GpRegion** region);
TALIX_EXPORT GpStatus WINAPI GdipCreateRegionRectI(const GpRect* rect, GpRegion** region);
TALIX_EXPORT GpStatus WINAPI GdipCreateRegionHrgn(HRGN hRgn, GpRegion** region);
TALIX_EXPORT GpStatus WINAPI GdipCombineRegionRect(GpRegion* region, const GpRectF* rect,
                                                   CombineMode combineMode);
TALIX_EXPORT GpStatus WINAPI GdipCombineRegionRectI(GpRegion* region, const GpRect* rect,
                                                    CombineMode combineMode);
TALIX_EXPORT GpStatus WINAPI GdipCombineRegionRegion(GpRegion* region, GpRegion* region2,
                                                     CombineMode combineMode);
TALIX_EXPORT GpStatus WINAPI GdipDeleteRegion(GpRegion* region);

}  // extern "C"

}  // namespace Gdiplus
