// SdlPainter: draws a frame's draw list with an SDL renderer (a window's, or a software
// one over a memory surface), keeping one SDL texture per engine texture.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/render/sdl/KeySet.h"
#include "engine/runtime/Math.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
struct SDL_Rect;

namespace engine {

struct DrawCommand;
struct DrawList;
struct DrawVertex;

class SdlPainter {
public:
    // With `target` (the memory surface a software renderer draws into), axis-aligned quads
    // are blended straight into its pixels, which is several times faster than SDL's
    // scaled and tinted blits.
    explicit SdlPainter(SDL_Renderer* renderer, SDL_Surface* target = nullptr);
    ~SdlPainter();
    SdlPainter(const SdlPainter&) = delete;
    SdlPainter& operator=(const SdlPainter&) = delete;

    // Clears the output and draws the list. The screen (origin bottom left) maps onto the
    // output rect `viewport` (origin top left, in output pixels). With `regions` (screen
    // rectangles that do not overlap) and a target whose pixels last from frame to frame,
    // only those are cleared and drawn: every other pixel keeps the last frame's picture.
    void Draw(const DrawList& list, Vec2i screen, Rect viewport, const std::vector<Rect>* regions = nullptr);
    // The output rectangles the last Draw changed (the whole viewport, or its regions).
    const std::vector<SDL_Rect>& drawnRects() const { return m_drawn; }
    // A window's surface is made anew when it is resized: the target to blend into now.
    void SetTarget(SDL_Surface* target) { m_target = target; }
    // SDL's own copies of pictures held: made only for what SDL draws.
    std::size_t sdlCopies() const;
    // A frame that drew nothing: device textures of released pictures still go in time.
    void Idle();
    // The threads a frame is blended with: 0 (the default) as many as the machine offers, a
    // small frame on the calling thread alone; 1 that thread alone; more: that many bands,
    // however small the frame (tests).
    void SetThreads(int threads) { m_threads = threads; }

private:
    // What the painter knows of a picture it draws. SDL's own copies of it are made only
    // when SDL draws with it (triangles, or a window without a target of our own): our
    // blitter reads the picture itself, and a copy of every picture doubled their memory.
    struct Entry {
        SDL_Texture* texture = nullptr;
        std::uint32_t textureVersion = 0;
        SDL_Texture* small = nullptr;  // a reduced copy for triangle drawing in software
        std::uint32_t smallVersion = 0;
        std::weak_ptr<const Texture> source;
        std::uint32_t version = 0;
        int width = 0, height = 0;
        bool opaque = false;  // every pixel fully opaque (as of `version`)
        // The pixels with any alpha (as of `version`), x0 ≤ x < x1, y0 ≤ y < y1; empty when none.
        int visibleX0 = 0, visibleY0 = 0, visibleX1 = 0, visibleY1 = 0;
    };
    const Entry* m_entry = nullptr;  // of the command being drawn, when it has a texture
    const Entry* EntryFor(const std::shared_ptr<const Texture>& texture);
    SDL_Texture* SdlTextureOf(const Texture& texture);
    SDL_Texture* SmallTextureFor(const Texture& texture);
    static void DropSdlCopies(Entry& e);
    // Splits the command's triangles into axis-aligned one-colour quads (drawn as copies)
    // and the rest (drawn as triangles).
    void Classify(const DrawList& list, const DrawCommand& cmd, float sx, float sy);
    void DrawCommandClipped(const DrawList& list, const DrawCommand& cmd, const Rect& clip);
    void SubmitClipped(const Rect& clip);
    void Purge();

    SDL_Renderer* m_renderer;
    std::unordered_map<std::uint64_t, Entry> m_textures;
    struct Prepared;
    struct Quad {
        float x, y, w, h;  // output pixels
        int srcX, srcY, srcW, srcH;
        bool flipX, flipY;
        std::uint8_t r, g, b, a;
        // How the blitter draws it, found at its first rectangle and kept for the others.
        enum How : std::uint8_t { kUnresolved, kPrepared, kDirect } how = kUnresolved;
        const Prepared* prepared = nullptr;
        int offX = 0, offY = 0;  // output pixel (x, y) takes the prepared pixel (x + offX, y + offY)
        std::uint32_t tint = 0;  // a colour the prepared pixels are multiplied by as they are drawn (0: none)
    };
    std::vector<Quad> m_quads;
    // A textured parallelogram of one colour, in output pixels: origin + s·e1 + t·e2 for s, t
    // in [0, 1), with texture coordinates uv + s·du1 + t·du2.
    struct Slanted {
        Vec2 origin, e1, e2, uv, du1, du2;
        float det;  // e1 × e2
        std::uint32_t color;
    };
    std::vector<Slanted> m_slanted;
    const Texture* m_texture = nullptr;  // of the command being drawn
    bool m_software = false;
    SDL_Surface* m_target = nullptr;
    bool m_sdlPending = false;  // SDL has queued drawing not yet in the target's pixels
    // The target's pixels, as the blitters write them.
    struct Out {
        std::uint8_t* base;
        int pitch, w, h;
    };
    // The blits of a frame are found on the drawing thread, where the copies they read are
    // looked up or made, and done later band by band, on several threads: each band writes
    // its own rows, and every blitter draws the same pixels through any clip.
    struct Blit {
        enum Kind : std::uint8_t { kColour, kPrepared, kQuad, kSlanted } kind;
        int x0, y0, x1, y1;           // the output pixels it may change
        std::uint32_t what = 0;       // the colour, the index of its quad or turned picture, or a prepared picture's tint (0: none)
        const Prepared* prepared = nullptr;
        int offX = 0, offY = 0;
    };
    struct QuadBlit {
        Quad q;
        const Texture* texture;
        bool opaque, visibleKnown;
        int visibleX0, visibleY0, visibleX1, visibleY1;
    };
    struct SlantedBlit {
        Slanted q;
        const Texture* texture;  // nullptr: one colour
    };
    std::vector<Blit> m_blits;
    std::vector<QuadBlit> m_quadBlits;
    std::vector<SlantedBlit> m_slantedBlits;
    int m_threads = 0;
    void AddColour(int x0, int y0, int x1, int y1, std::uint32_t colour);
    void AddQuad(Quad& q, const SDL_Rect& clip, bool opaque);
    void AddSlanted(const Slanted& q, const SDL_Rect& clip);
    // Does the blits found so far: here, or (a frame drawn in bands) on the bands' threads.
    void DoBlits();
    static void DoBlit(const Out& out, const Blit& b, const QuadBlit* quads, const SlantedBlit* slanted, int y0, int y1);
    // What a later blit paints over whole is not drawn: the output is cut into tiles, each
    // holding the last blit that sets every pixel of it (-1: none), and a blit draws only in
    // the tiles no later one covers. Worked out for the blits of a round before any is done.
    static constexpr int kTile = 16;
    std::vector<std::int32_t> m_cover;
    int m_tilesX = 0, m_tilesY = 0;
    bool m_anyCover = false;
    void FindCovers();
    // The output pixels blit `i` sets whole (opaque wherever it draws), if any.
    bool OpaqueRect(const Blit& b, int& x0, int& y0, int& x1, int& y1) const;
    void DoVisible(const Out& out, std::int32_t i, const Blit& b, int y0, int y1) const;
    // A frame drawn in bands: rows m_top .. m_bottom cut into stripes of m_stripeRows, each
    // written by one thread at a time. The drawing thread joins in at the end.
    // A frame of mostly new drawings is followed while it is found (finding them costs as
    // much as drawing them): each job takes any stripe no other holds and does the blits
    // found since that stripe's last; m_stream holds how many are found, with kFound once
    // they all are. A frame of mostly kept blits is found first, its covers worked out, and
    // then each stripe drawn by one job.
    void DoStripe(int stripe);
    void FollowBlits(int job);
    // After each blit found: in a followed frame, the bands' threads are told of it.
    void Added();
    // Publishes the count found (with kFound at the end) and wakes the jobs asleep on it.
    void Tell(std::uint32_t stream);
    static constexpr std::uint32_t kFound = 0x80000000u;
    struct alignas(64) Stripe {  // a cache line each: its threads do not contend for others
        std::atomic<bool> held{false};
        std::atomic<std::uint32_t> done{0};  // blits done in it, written by its holder
    };
    std::unique_ptr<Stripe[]> m_stripes;
    int m_stripeCount = 0;
    bool m_banded = false, m_streamed = false, m_following = false;
    int m_jobs = 0, m_stripeRows = 1, m_top = 0, m_bottom = 0;
    int m_stripeThreads = 0;  // the threads a frame found first is drawn on (0: all)
    std::size_t m_drawnCommands = 0, m_replayed = 0;  // of the last frame
    Out m_out{};
    const Blit* m_followed = nullptr;
    const QuadBlit* m_followedQuads = nullptr;
    const SlantedBlit* m_followedSlanted = nullptr;
    std::uint32_t m_told = 0;
    // On a line of its own: the jobs read it while the drawing thread writes its neighbours.
    alignas(64) std::atomic<std::uint32_t> m_stream{0};
    std::atomic<int> m_sleepers{0};  // jobs asleep on m_stream
    char m_streamLine[64 - sizeof(std::atomic<std::uint32_t>) - sizeof(std::atomic<int>)];
    std::mutex m_streamMutex;
    std::condition_variable m_streamMoved;
    std::function<void(int)> m_stripe, m_follow;
    static void BlitQuad(const Out& out, const QuadBlit& b, int x0, int y0, int x1, int y1);
    static void BlitSlanted(const Out& out, const SlantedBlit& b, int x0, int y0, int x1, int y1);
    void Resolve(Quad& q);
    // The output bounds of the command's triangles (into m_bx0 .. m_by1).
    void Bounds(const DrawList& list, const DrawCommand& cmd, float sx, float sy);
    // Whether the command is one opaque picture, and the output pixels it fills entirely in
    // our blitter.
    bool CoversOpaquely(const DrawList& list, const DrawCommand& cmd, const Rect& clip, SDL_Rect& covers);
    // A picture made ready to blend: its pixels, and per row the runs of pixels with any
    // alpha, each all opaque (a copy) or not (a blend); fully transparent pixels are skipped.
    struct Run {
        int x0, x1;
        bool opaque;
    };
    struct Prepared {
        const Pixel* pixels = nullptr;  // into `own`, or the texture's own pixels
        int width = 0, height = 0;
        std::vector<Pixel> own;
        std::vector<Run> runs;
        std::vector<std::uint32_t> rowStart;  // row y's runs: runs[rowStart[y]] .. runs[rowStart[y + 1]]
        mutable int lastUsed = 0;  // the frame it was last drawn in
        int coreX0 = 0, coreY0 = 0, coreX1 = 0, coreY1 = 0;  // a box of opaque pixels, what it hides below it
        std::size_t Bytes() const { return own.size() * sizeof(Pixel) + runs.size() * sizeof(Run) + rowStart.size() * 4; }
    };
    static void FindRuns(Prepared& p);
    // A texture multiplied by one colour (white: the texture itself).
    struct Tinted {
        std::uint32_t color = 0, version = 0;
        Prepared picture;
    };
    // A quad's picture as the nearest-neighbour scaling draws it: the source pixel of each
    // output column and row, times the quad's colour.
    struct Scaled {
        std::uint64_t uid = 0;
        std::uint32_t version = 0, color = 0;
        std::vector<int> columns, rows;
        Prepared picture;
    };
    std::unordered_map<std::uint64_t, std::vector<std::unique_ptr<Tinted>>> m_tinted;  // by texture uid
    std::unordered_map<std::uint64_t, Scaled> m_scaled;               // by a hash of what it holds
    // A command's quads, each at its size (a text's glyphs and their outline), blended into one
    // picture in their order; known by the texture and each quad's place, source and colour.
    struct Composite {
        std::uint64_t uid = 0;
        std::uint32_t version = 0;
        std::vector<std::int32_t> key;
        Prepared picture;
    };
    std::unordered_map<std::uint64_t, Composite> m_composites;
    const Prepared* m_composite = nullptr;  // of the command being drawn
    int m_compX = 0, m_compY = 0;           // where its top left pixel lands
    const Prepared* CompositeFor();
    // For one axis of a quad drawn at its size: the source pixel of its first output pixel, or
    // -1 when the source pixels do not follow one another; remembered by what decides it.
    struct Axis {
        float at;
        int from, to, src0, srcLen, size;
        bool operator==(const Axis& o) const {
            return std::memcmp(&at, &o.at, sizeof at) == 0 && from == o.from && to == o.to && src0 == o.src0 && srcLen == o.srcLen &&
                   size == o.size;
        }
    };
    struct AxisHash {
        std::size_t operator()(const Axis& a) const {
            std::uint32_t bits;
            std::memcpy(&bits, &a.at, sizeof bits);
            std::size_t h = bits;
            for (int v : {a.from, a.to, a.src0, a.srcLen, a.size}) h = h * 1000003u ^ static_cast<std::uint32_t>(v);
            return h;
        }
    };
    struct AxisSlot {
        Axis key;
        int start = -1;
        bool used = false;
    };
    static constexpr std::size_t kAxisSlots = 4096;
    std::vector<AxisSlot> m_axes;
    int StraightStart(int from, int to, float at, int src0, int srcLen, int size);
    // Pictures asked for, with the frame they were last asked for: only what is drawn again
    // in a later frame is worth its copy (an animation's steps are each drawn once).
    std::unordered_map<std::uint64_t, int> m_asked;
    // Quads found drawn from a copy, by what places them: a picture that stays where it is
    // finds its copy without mapping its pixels again. Emptied whenever a copy goes.
    struct Placed {
        std::uint64_t uid;
        std::uint32_t version, color;
        float x, y, w, h;
        std::int32_t srcX, srcY, srcW, srcH, flips;
        std::int32_t spare;  // no padding: keys compare and hash as bytes, and a copy keeps them all
        bool operator==(const Placed& o) const;
    };
    struct PlacedHash {
        std::size_t operator()(const Placed& k) const;
    };
    struct Found {
        const Prepared* prepared;
        int offX, offY;
        std::uint32_t tint;
    };
    // One slot per hash, each valid while its generation is the current one; moving pictures
    // only take the places of others.
    struct PlacedSlot {
        Placed key;
        Found found;
        std::uint32_t generation = 0;
    };
    static constexpr std::size_t kPlacedSlots = 8192;
    std::vector<PlacedSlot> m_placed;
    std::uint32_t m_placedGeneration = 1;
    void ForgetPlaced() { ++m_placedGeneration; }
    static Placed PlacedOf(const Quad& q, const Texture& t);
    std::size_t m_preparedBytes = 0;
    static constexpr std::size_t kPreparedBudget = 32u << 20;
    bool Ask(std::uint64_t key);
    const Prepared* TintedFor(std::uint32_t color);
    const Prepared* ScaledFor(std::uint32_t color, const std::vector<int>& columns, const std::vector<int>& rows, bool consecutive);
    static void BlitPrepared(const Out& out, const Prepared& p, int offX, int offY, int x0, int y0, int x1, int y1, std::uint32_t tint = 0);
    // A command's blits as it was last drawn, kept while the copies they read are: the same
    // triangles, picture and clipped parts draw the same blits, without being classified,
    // resolved and clipped again (most of a busy frame's commands stay as they were).
    // Kept from a command's second drawing on, when the copies worth making are made.
    struct Recording {
        std::uint64_t uid = 0;  // of the texture, 0: plain colour
        std::uint32_t version = 0;
        const Pixel* pixels = nullptr;  // the texture's, read by its untinted copy
        std::uint32_t generation = 0;   // of m_placedGeneration: no copy it reads has gone since
        int lastUsed = 0;
        std::vector<DrawVertex> vertices;  // in the order the command's indices take them
        std::vector<Rect> parts;
        std::vector<Blit> blits;
        std::vector<QuadBlit> quads;
        std::vector<SlantedBlit> slanted;
    };
    std::unordered_map<std::uint64_t, Recording> m_recordings;  // by a hash of what draws them
    // What was drawn and not kept, this frame and the last: a flying shot is a new drawing
    // every frame and is never kept.
    KeySet m_seen[2];
    int m_seenNow = 0;
    Vec2i m_recordedScreen{0, 0};
    Rect m_recordedViewport;
    std::uint32_t m_rounds = 0;  // blit lists done so far: a recording must lie in one
    static std::uint64_t RecordingKey(const DrawList& list, const DrawCommand& cmd, const std::vector<Rect>& parts);
    static bool Matches(const Recording& r, const DrawList& list, const DrawCommand& cmd, const std::vector<Rect>& parts);
    // Adds the kept blits of a command drawn as before; false when it must be drawn anew.
    bool Replay(Recording& r, const DrawList& list, const DrawCommand& cmd, const std::vector<Rect>& parts);
    void Keep(Recording& r, const DrawList& list, const DrawCommand& cmd, const std::vector<Rect>& parts, std::size_t blits,
              std::size_t quads, std::size_t slanted);
    std::vector<int> m_columns, m_rows;  // the quad's whole maps, output → source
    std::vector<SDL_Rect> m_drawn;
    std::vector<Rect> m_parts;  // of the drawn rectangles, the command being drawn reaches
    std::vector<std::size_t> m_firstVisible;  // per drawn rectangle: what lies below it is hidden
    std::vector<bool> m_covered;              // per drawn rectangle: an opaque picture fills it
    float m_bx0 = 0, m_by0 = 0, m_bx1 = 0, m_by1 = 0;  // the classified command's output bounds
    // The command's remaining triangles, converted to SDL's vertex form.
    std::vector<float> m_xy;
    std::vector<int> m_colors;
    std::vector<float> m_uv;
    std::vector<int> m_indices;
    Vec2i m_screen{1, 1};
    Rect m_viewport;
    int m_frame = 0;
};

}  // namespace engine
