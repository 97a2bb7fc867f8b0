// Mask double dispatch, box tests and their bounds, grid scans, mask lists and pixel masks.
#include <typeinfo>

#include "CollisionFixture.h"
#include "engine/models/collision/Grid.h"
#include "engine/models/collision/Hitbox.h"
#include "engine/models/collision/Mask.h"
#include "engine/models/collision/Masklist.h"
#include "engine/models/collision/Pixelmask.h"
#include "platform/BitmapData.h"
#include "platform/Point.h"
#include "runtime/TextError.h"
#include "runtime/Trace.h"
#include "engine/utils/Utils.h"
#include <array>

using namespace tessark::models::collision;
using collisiontest::boxActor;
using collisiontest::CollisionTest;

namespace {

using K = MaskKind;

// A mask of kind k that covers the whole 32 x 32 box of its actor.
std::shared_ptr<Mask> makeMask(K k) {
    // Each kind is made so that, assigned to a 32 x 32 actor box, it reaches over the whole box.
    switch (k) {
        case K::Mask: return std::make_shared<Mask>();
        case K::Hitbox: return std::make_shared<Hitbox>(32, 32);
        case K::Grid: {
            // Four 16-pixel columns and rows; setRect(0, 0, 4, 4) marks all sixteen cells solid, a
            // 64 x 64 solid area that contains the 32 x 32 box.
            auto g = std::make_shared<Grid>(64, 64, 16, 16);
            g->setRect(0, 0, 4, 4);
            return g;
        }
        case K::Masklist: return std::make_shared<Masklist>(std::vector<std::shared_ptr<Mask>>{std::make_shared<Hitbox>(32, 32)});
        case K::Pixelmask: return std::make_shared<Pixelmask>(std::make_shared<platform::BitmapData>(32, 32));
    }
    // Reached only for a value outside the five enumerators the switch lists.
    return nullptr;
}

}  // namespace

TEST_F(CollisionTest, CollideDispatchTable) {
    // Rows: the mask collide is called on; columns: its argument. Two overlapping boxes,
    // so every test that runs a box or cell scan hits; a missing table entry and every
    // pixel test answer false.
    const K kinds[] = {K::Mask, K::Hitbox, K::Grid, K::Masklist, K::Pixelmask};
    const bool expected[5][5] = {
        {true, true, true, true, false},    // Mask
        {true, true, true, true, false},    // Hitbox
        {true, true, false, true, false},   // Grid: no entry for another grid
        {true, true, true, true, false},    // Masklist: its hitbox member decides
        {false, false, false, false, false} // Pixelmask
    };
    auto a = boxActor(0, 0, 32, 32, 1);
    // Offset by 10 on each axis, the two 32 x 32 boxes share the square from 10 to 32, so no
    // pairing meets on an edge alone.
    auto b = boxActor(10, 10, 32, 32, 2);
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 5; ++j) {
            // Fresh masks on every pass, so a parent or lastBounds left by one pairing cannot
            // reach the next.
            auto ma = makeMask(kinds[i]);
            auto mb = makeMask(kinds[j]);
            ma->assignTo(a.get());
            mb->assignTo(b.get());
            // Collects the trace output of this one collide call only.
            runtime::TraceCapture traces;
            EXPECT_EQ(ma->collide(mb.get()), expected[i][j]) << Mask::className(kinds[i]) << " x " << Mask::className(kinds[j]);
            // Only grid against pixel mask, in either order, must trace exactly one line; every
            // other pairing must trace nothing.
            bool gridPixel = (kinds[i] == K::Grid && kinds[j] == K::Pixelmask) || (kinds[i] == K::Pixelmask && kinds[j] == K::Grid);
            EXPECT_EQ(traces.lines().size(), gridPixel ? 1u : 0u) << i << "," << j;
            if (gridPixel) {
                EXPECT_TRUE(traces.contains("Pixelmasks will not work"));
            }
        }
}

TEST_F(CollisionTest, MaskAgainstHitboxRunsTheHitboxTestEitherWay) {
    auto a = boxActor(0, 0, 20, 20, 1);
    auto b = boxActor(5, 5, 20, 20, 2);
    Mask plain;
    Hitbox box(4, 6);
    plain.assignTo(a.get());
    box.assignTo(b.get());
    // plain spans its actor's whole 20 x 20 box from 0, which the other actor's box starting at 5
    // overlaps, so both orders hit.
    EXPECT_TRUE(plain.collide(&box));
    // Hitbox.collideMask wrote its parent's bottom-right corner; the size is the box's own.
    EXPECT_EQ(box.lastBounds, platform::Rectangle(25, 25, 4, 6));
    EXPECT_EQ(plain.lastBounds, platform::Rectangle());
    // A different size set beforehand shows that collide moves only the corner, to 25 = 5 + 20 on
    // each axis, and keeps the 7 x 7 size.
    box.lastBounds = platform::Rectangle(0, 0, 7, 7);
    EXPECT_TRUE(box.collide(&plain));
    EXPECT_EQ(box.lastBounds, platform::Rectangle(25, 25, 7, 7));
    // In both orders only the hitbox's lastBounds is written; plain's keeps the default empty
    // rectangle.
    EXPECT_EQ(plain.lastBounds, platform::Rectangle());
}

TEST_F(CollisionTest, BoxTestsAreStrictOnEdges) {
    struct Case {
        double bx, by;
        bool hit;
    } cases[] = {
        {10, 0, false},    // right edge on left edge
        {0, 10, false},    // bottom edge on top edge
        {-10, 0, false},   // left edge on right edge
        {9.5, 0, true},    // half a pixel of overlap
        {0, -9.5, true},
    };
    // Each case runs three pairings, plain with plain, hitbox with hitbox and hitbox with plain,
    // so all three box tests keep the same edge rule.
    for (const Case& c : cases) {
        auto a = boxActor(0, 0, 10, 10, 1);
        auto b = boxActor(c.bx, c.by, 10, 10, 2);
        Mask ma, mb;
        ma.assignTo(a.get());
        mb.assignTo(b.get());
        Hitbox ha(10, 10), hb(10, 10);
        ha.assignTo(a.get());
        hb.assignTo(b.get());
        EXPECT_EQ(ma.collide(&mb), c.hit) << c.bx << "," << c.by;
        EXPECT_EQ(ha.collide(&hb), c.hit) << c.bx << "," << c.by;
        EXPECT_EQ(ha.collide(&mb), c.hit) << c.bx << "," << c.by;
    }
    // A default hitbox covers only the top-left pixel of its actor's box.
    auto a = boxActor(0, 0, 10, 10, 1);
    // a's 1 x 1 default hitbox ends at 1, exactly on b's left and top edges, so the strict test
    // finds no hit.
    auto b = boxActor(1, 1, 10, 10, 2);
    Hitbox pixel;
    Mask other;
    pixel.assignTo(a.get());
    other.assignTo(b.get());
    EXPECT_FALSE(pixel.collide(&other));
}

TEST_F(CollisionTest, HitboxBoundsAndSetters) {
    auto a = boxActor(100, 50, 30, 20, 1);
    auto b = boxActor(100, 50, 30, 20, 2);
    // h1 is 8 x 8, shifted by 2, 3 from its actor's left-top; h2 has no shift.
    Hitbox h1(8, 8, 2, 3), h2(8, 8);
    h1.assignTo(a.get());
    h2.assignTo(b.get());
    EXPECT_TRUE(h1.collide(&h2));
    EXPECT_EQ(h1.lastBounds, platform::Rectangle(102, 53, 8, 8));  // left-top of the box, size unchanged
    // h2 is the argument, not the mask collide ran on, so its lastBounds keeps its starting 0, 0
    // corner.
    EXPECT_EQ(h2.lastBounds, platform::Rectangle(0, 0, 8, 8));

    // The clone keeps offset and size but has no parent, so colliding with it throws TextError.
    auto clone = h1.clone();
    EXPECT_EQ(clone->parent, nullptr);
    EXPECT_EQ(clone->_x, 2);
    EXPECT_EQ(clone->_height, 8);
    EXPECT_THROW(clone->collide(&h2), runtime::TextError);

    // assignTo(nullptr) detaches the mask; collide on it then throws TextError with the message
    // checked below.
    Mask detached;
    detached.assignTo(a.get());
    detached.assignTo(nullptr);
    EXPECT_EQ(detached.parent, nullptr);
    try {
        detached.collide(&h2);
        FAIL();
    } catch (const runtime::TextError& e) {
        EXPECT_STREQ(e.what(), "Mask must be attached to a parent Entity");
    }
}

TEST_F(CollisionTest, ProjectMaskSpansTheFrameAroundTheOrigin) {
    auto a = boxActor(0, 0, 10, 20, 1);
    a->originX = 5;
    a->originY = 10;
    Mask m;
    m.assignTo(a.get());
    CollisionInfo info;
    // The origin 5, 10 is the centre of the 10 x 20 box, so the span measured from the origin is
    // -5 to 5 along x and -10 to 10 along y.
    m.projectMask(platform::Point(1, 0), info);
    EXPECT_EQ(info.min, -5);
    EXPECT_EQ(info.max, 5);
    m.projectMask(platform::Point(0, 1), info);
    EXPECT_EQ(info.min, -10);
    EXPECT_EQ(info.max, 10);
}

// ---------------------------------------------------------------------------
// Grid

TEST_F(CollisionTest, GridCellsAndSizes) {
    // Columns and rows are the size over the cell size, truncated: 100 / 32 gives 3 and 50 / 32
    // gives 1.
    Grid g(100, 50, 32, 32);
    EXPECT_EQ(g.columns, 3);
    EXPECT_EQ(g.rows, 1);
    EXPECT_EQ(g.get_tileWidth(), 32);
    EXPECT_EQ(g.lastBounds, platform::Rectangle(0, 0, 1, 1));
    EXPECT_FALSE(g.getTile(2, 0));
    g.setTile(2, 0);
    g.setTile(3, 0);  // outside: ignored
    // Row -1 lies outside too, so this also changes nothing.
    g.setTile(0, -1);
    EXPECT_TRUE(g.getTile(2, 0));
    EXPECT_FALSE(g.getTile(3, 0));
    g.clearTile(2, 0);
    EXPECT_FALSE(g.getTile(2, 0));

    // setRect takes a column, a row, then a width and height in cells: columns 2 to 3 and rows 3
    // to 4, checked against all 100 cells below.
    Grid big(320, 320, 32, 32);
    big.setRect(2, 3, 2, 2);
    for (int r = 0; r < 10; ++r)
        for (int c = 0; c < 10; ++c) EXPECT_EQ(big.getTile(c, r), c >= 2 && c <= 3 && r >= 3 && r <= 4) << c << "," << r;
    big.clearRect(2, 3, 2, 2);
    EXPECT_FALSE(big.getTile(3, 4));

    big.usePositions = true;  // pixels instead of cells
    // With positions on, 70, 40 falls in cell int(70 / 32) = 2, int(40 / 32) = 1, the same cell
    // that 64, 32 reads here and 2, 1 reads once positions are off.
    big.setTile(70, 40);
    EXPECT_TRUE(big.getTile(64, 32));
    big.usePositions = false;
    EXPECT_TRUE(big.getTile(2, 1));

    // Each case sets one of width, height, cell width and cell height to zero, and each must
    // throw.
    for (auto sizes : {std::array<int, 4>{0, 10, 1, 1}, {10, 0, 1, 1}, {10, 10, 0, 1}, {10, 10, 1, 0}})
        EXPECT_THROW(Grid(sizes[0], sizes[1], sizes[2], sizes[3]), runtime::TextError);
    Grid negative(-64, 64, 32, 32);  // accepted: every cell is outside
    // -64 / 32 gives -2 columns, so 0, 0 is outside: the set is ignored and the read is false.
    negative.setTile(0, 0);
    EXPECT_FALSE(negative.getTile(0, 0));
}

TEST_F(CollisionTest, GridScanCoversTheBoxByTruncation) {
    // The grid sits at 0, 0, so column c spans pixels 32c to 32c + 31.
    auto tiles = boxActor(0, 0, 1, 1, tessark::utils::Utils::INTEGER_MAX);
    struct Case {
        double x;
        int w;
        int solidColumn;
        bool hit;
    } cases[] = {
        {32, 32, 2, false},  // last pixel column is 63: column 1 only
        {33, 32, 2, true},   // reaches column 2
        {-10, 5, 0, true},   // int(-10 / 32) = int(-6 / 32) = 0: scanned on column 0
        {-40, 5, 0, false},  // column -1 is outside
    };
    // Each case makes one cell of row 0 solid and tests one mover box both ways, a hitbox of its
    // size against the grid and the grid against a plain mask, which must agree.
    for (const Case& c : cases) {
        // 320 x 64 in 32-pixel cells gives 10 columns and 2 rows.
        Grid g(320, 64, 32, 32);
        g.setTile(c.solidColumn, 0);
        g.assignTo(tiles.get());
        auto mover = boxActor(c.x, 0, c.w, 10, 2);
        Hitbox h(c.w, 10);
        h.assignTo(mover.get());
        Mask plain;
        plain.assignTo(mover.get());
        EXPECT_EQ(h.collide(&g), c.hit) << c.x;
        EXPECT_EQ(g.collide(&plain), c.hit) << c.x;
    }
}

TEST_F(CollisionTest, GridBoundsFollowTheFirstSolidCell) {
    auto tiles = boxActor(0, 0, 1, 1, 1);
    Grid g(160, 160, 16, 16);
    g.assignTo(tiles.get());
    g.setTile(3, 2);
    g.setTile(1, 3);
    g.setTile(0, 2);
    // The mover spans x 0 to 63 and y 20 to 59, so columns 0 to 3 and rows int(20 / 16) = 1 to
    // int(59 / 16) = 3 are scanned, which holds all three solid cells.
    auto mover = boxActor(0, 20, 64, 40, 2);
    Hitbox h(64, 40);
    h.assignTo(mover.get());
    // Cell 0, 2 is found first, giving a corner at 0, 32 = 2 * 16 and one 16-pixel cell as the
    // size.
    EXPECT_TRUE(g.collide(&h));
    EXPECT_EQ(g.lastBounds, platform::Rectangle(0, 32, 16, 16));  // row 2 first, then left to right
    // A marker value that shows whether the next scan writes lastBounds at all.
    g.lastBounds = platform::Rectangle(1, 2, 3, 4);
    Mask plain;
    plain.assignTo(mover.get());
    EXPECT_TRUE(g.collide(&plain));
    EXPECT_EQ(g.lastBounds, platform::Rectangle(1, 2, 3, 4));  // the plain-mask scan keeps it
}

// ---------------------------------------------------------------------------
// Masklist and Pixelmask

TEST_F(CollisionTest, MasklistBoxMembershipAndSolidFlag) {
    auto a = std::make_shared<Hitbox>(10, 10, 0, 0, false);
    auto b = std::make_shared<Hitbox>(5, 30, 20, 5, true);
    auto c = std::make_shared<Hitbox>(1, 1, 2, 2, false);
    // The list's box is the union of its members': b at 20, 5 sized 5 x 30 reaches x 25 and y 35,
    // so from a's 0, 0 the box is 25 x 35; one solid member makes the list solid.
    Masklist list({a, b, c});
    EXPECT_EQ(list.get_count(), 3);
    EXPECT_TRUE(list.solid);
    EXPECT_EQ(list._x, 0);
    EXPECT_EQ(list._width, 25);
    EXPECT_EQ(list._height, 35);

    auto owner = boxActor(0, 0, 40, 40, 1);
    // assignTo passes the owner on to the members, as b shows.
    list.assignTo(owner.get());
    EXPECT_EQ(b->parent, owner.get());

    list.removeAt(-1);  // a negative index matches no member
    EXPECT_EQ(list.get_count(), 3);
    list.removeAt(4);   // 4 mod 3 = 1
    EXPECT_EQ(list.get_count(), 2);
    // removeAt clears the member's list link, and the box shrinks to a and c, 10 wide.
    EXPECT_EQ(b->list, nullptr);
    EXPECT_EQ(b->parent, owner.get());  // removeAt leaves the parent
    EXPECT_EQ(list.getMask(0), a.get());
    EXPECT_EQ(list.getMask(1), c.get());
    // getMask wraps the same way, so 3 mod 2 = 1 gives c, while -1 gives null.
    EXPECT_EQ(list.getMask(3), c.get());
    EXPECT_EQ(list.getMask(-1), nullptr);
    EXPECT_EQ(list._width, 10);
    EXPECT_TRUE(list.solid);  // only raised by add

    // Removing a non-member returns it and leaves the list unchanged.
    auto stranger = std::make_shared<Hitbox>();
    EXPECT_EQ(list.remove(stranger), stranger);
    EXPECT_EQ(list.get_count(), 2);
    // Unlike removeAt, remove also clears the parent; with only c left at 2, 2, the box's corner
    // moves there.
    list.remove(a);
    EXPECT_EQ(a->list, nullptr);
    EXPECT_EQ(a->parent, nullptr);
    EXPECT_EQ(list._x, 2);

    // A member's new size reaches the list's box; an unchanged one changes nothing.
    c->set_width(30);
    EXPECT_EQ(list._width, 30);
    // A hand-written 99 shows that set_width with the same value skips the update.
    list._width = 99;
    c->set_width(30);
    EXPECT_EQ(list._width, 99);

    std::shared_ptr<Mask> plain = std::make_shared<Mask>();
    // A plain Mask is refused with std::bad_cast, the exception a failed dynamic_cast to a
    // reference type throws.
    EXPECT_THROW(list.add(plain), std::bad_cast);
}

TEST_F(CollisionTest, EmptyMasklistsNeverHit) {
    auto a = boxActor(0, 0, 10, 10, 1);
    auto b = boxActor(0, 0, 10, 10, 2);
    Mask other;
    other.assignTo(b.get());

    Masklist fresh(std::vector<std::shared_ptr<Mask>>{});
    EXPECT_EQ(fresh._x, 0);
    EXPECT_EQ(fresh._width, 1);  // not computed before an add or an attachment
    fresh.assignTo(a.get());
    // With no members, neither order hits, and getMask finds nothing even at index 0.
    EXPECT_FALSE(fresh.collide(&other));
    EXPECT_FALSE(other.collide(&fresh));
    EXPECT_EQ(fresh.getMask(0), nullptr);

    Masklist emptied({std::make_shared<Hitbox>(10, 10)});
    emptied.assignTo(a.get());
    EXPECT_TRUE(emptied.collide(&other));
    // removeAll leaves an inverted box, corner 100000, 100000 and size -100000, not the defaults a
    // fresh list has, and collide still answers false.
    emptied.removeAll();
    EXPECT_EQ(emptied._x, 100000);
    EXPECT_EQ(emptied._y, 100000);
    EXPECT_EQ(emptied._width, -100000);
    EXPECT_EQ(emptied._height, -100000);
    EXPECT_FALSE(emptied.collide(&other));
    // removeAt on the emptied list is only expected to return without failing.
    emptied.removeAt(0);
}

TEST_F(CollisionTest, MasklistTakesTheHittingMembersBounds) {
    auto a = boxActor(0, 0, 40, 40, 1);
    auto b = boxActor(0, 0, 40, 40, 2);
    // Against target's 6 x 6 box at 0, 0, near1 at 1, 2 and near2 at 3, 4 both overlap, while far
    // at 30, 30 does not.
    auto far = std::make_shared<Hitbox>(5, 5, 30, 30);
    auto near1 = std::make_shared<Hitbox>(5, 5, 1, 2);
    auto near2 = std::make_shared<Hitbox>(5, 5, 3, 4);
    Masklist mine({far, near1, near2});
    mine.assignTo(a.get());
    Hitbox target(6, 6);
    target.assignTo(b.get());
    EXPECT_TRUE(mine.collide(&target));
    EXPECT_EQ(mine.lastBounds, platform::Rectangle(1, 2, 5, 5));  // first member in list order

    // t1 at 38, 0 meets none of mine's members, while t2 at 31, 31 overlaps far's 30 to 35, so
    // theirs records t2's bounds.
    auto t1 = std::make_shared<Hitbox>(2, 2, 38, 0);
    auto t2 = std::make_shared<Hitbox>(2, 2, 31, 31);
    Masklist theirs({t1, t2});
    theirs.assignTo(b.get());
    EXPECT_TRUE(mine.collide(&theirs));
    EXPECT_EQ(theirs.lastBounds, platform::Rectangle(31, 31, 2, 2));
}

TEST_F(CollisionTest, PixelmaskNeedsAnImage) {
    try {
        // A null image throws in the constructor, with the message checked below.
        Pixelmask m(nullptr);
        FAIL();
    } catch (const runtime::TextError& e) {
        EXPECT_STREQ(e.what(), "Invalid Pixelmask source image.");
    }
    // Width and height come from the 7 x 9 image, not from the 2 and 3 passed after it, and
    // threshold reads 1.
    Pixelmask m(std::make_shared<platform::BitmapData>(7, 9), 2, 3);
    EXPECT_EQ(m._width, 7);
    EXPECT_EQ(m._height, 9);
    EXPECT_EQ(m.threshold, 1);
    EXPECT_EQ(m._class, "com.tessark.models.collision.Pixelmask");
}

TEST_F(CollisionTest, TouchingBoxesPassThePreTestButNotTheMasks) {
    // The actor's box pre-test counts shared edges; the mask test does not.
    auto mover = boxActor(0, 0, 10, 10, 1);
    auto wall = boxActor(10, 0, 10, 10, 2);
    // Each actor's own HITBOX is attached to it, so collideWith has a mask to test after the box
    // pre-test.
    mover->HITBOX->assignTo(mover.get());
    wall->HITBOX->assignTo(wall.get());
    // Placed with its reference point at the centre: colX = x - 5.
    EXPECT_EQ(mover->collideWith(wall.get(), 5, 5), nullptr);
    // At 5.5 the box spans 0.5 to 10.5, half a pixel into the wall.
    EXPECT_EQ(mover->collideWith(wall.get(), 5.5, 5), wall.get());
    // At 4 it spans -1 to 9, short of the wall, so not even the pre-test passes.
    EXPECT_EQ(mover->collideWith(wall.get(), 4, 5), nullptr);
}
