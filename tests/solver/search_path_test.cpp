/*
 * Builds short paths by hand and checks the links, the stored fields and the number of live heap
 * records after each step. The nodes live on the heap of the fixture's machine, so that number
 * shows whether a removed node was really given back and not merely unlinked. Each test empties
 * its path before the fixture goes.
 */
#include "solver/search_path.h"

#include <gtest/gtest.h>

#include "hosts/headless/headless_machine.h"
#include "pc/machine.h"
#include "platform/run.h"

namespace solver {
namespace {

// The blank is in cell 8 and tile 8 in cell 9, so one step of the blank to the right gives the
// ordered board: kRight, tile 8, cell 9 in the calls below.
constexpr Board kStart{{1, 2, 3, 4, 5, 6, 7, 0, 8}};

class SearchPathTest : public testing::Test {
 protected:
  std::size_t LiveNodes() { return pc_.run().heap().LiveRecords(); }

  hosts::headless::HeadlessMachine pc_;
  // Must stay below pc_: members are built in declaration order, and this one takes its run from
  // pc_.
  platform::CurrentRunScope current_{pc_.run()};
  SearchPath path_;
};

TEST_F(SearchPathTest, StartPathMakesOneNodeForTheStartPosition) {
  StartPath(path_, kStart, 0, 8);
  ASSERT_NE(path_.head, nullptr);
  EXPECT_EQ(path_.head, path_.tail);
  EXPECT_EQ(path_.head->board, kStart);
  EXPECT_EQ(path_.head->move, kNoMove);
  EXPECT_EQ(path_.head->tile, 0);
  EXPECT_EQ(path_.head->cell, 8);
  EXPECT_EQ(path_.head->prev, nullptr);
  EXPECT_EQ(path_.head->next, nullptr);
  EXPECT_EQ(LiveNodes(), 1u);
  FreePath(path_);
}

TEST_F(SearchPathTest, StartPathOnAStartedPathChangesNothing) {
  StartPath(path_, kStart, 0, 8);
  const SearchPath before = path_;
  // The board and cell differ from the first call's, so a restart or an overwritten start node
  // would show.
  StartPath(path_, kOrderedBoard, 0, 9);
  EXPECT_EQ(path_.head, before.head);
  EXPECT_EQ(path_.tail, before.tail);
  EXPECT_EQ(path_.head->board, kStart);
  EXPECT_EQ(LiveNodes(), 1u);
  FreePath(path_);
}

TEST_F(SearchPathTest, AppendNodeLinksBehindTheTailAndRemoveLastNodeUndoesIt) {
  StartPath(path_, kStart, 0, 8);
  PathNode* first = path_.head;
  // A node keeps the board from before its move, hence kStart with the blank still in cell 8,
  // while the last argument is the cell where the blank lands.
  AppendNode(path_, kStart, kRight, 8, 9);
  ASSERT_NE(path_.tail, first);
  EXPECT_EQ(path_.head, first);
  EXPECT_EQ(first->next, path_.tail);
  EXPECT_EQ(path_.tail->prev, first);
  EXPECT_EQ(path_.tail->next, nullptr);
  EXPECT_EQ(path_.tail->board, kStart);
  EXPECT_EQ(path_.tail->move, kRight);
  EXPECT_EQ(path_.tail->tile, 8);
  EXPECT_EQ(path_.tail->cell, 9);
  EXPECT_EQ(LiveNodes(), 2u);

  RemoveLastNode(path_);
  EXPECT_EQ(path_.head, first);
  EXPECT_EQ(path_.tail, first);
  EXPECT_EQ(first->next, nullptr);
  EXPECT_EQ(LiveNodes(), 1u);
  FreePath(path_);
}

TEST_F(SearchPathTest, ANodeCacheAppendsTheSameNodeFromABoardGivenAsBytesBehindAGivenTail) {
  StartPath(path_, kStart, 0, 8);
  PathNode* first = path_.head;
  {
    // The block destroys the cache before the live records are counted again, so the final 1
    // covers the cache's end too. This form is not given path_, whose tail stays on the first node
    // throughout.
    NodeCache nodes;
    // kStart's cells 1 to 8, cell 1 in the lowest byte, and its cell 9.
    PathNode* added = AppendNode(first, nodes, 0x0007'0605'0403'0201u, 8, kRight, 8, 9);
    ASSERT_NE(added, first);
    EXPECT_EQ(first->next, added);
    EXPECT_EQ(added->prev, first);
    EXPECT_EQ(added->next, nullptr);
    EXPECT_EQ(added->board, kStart);
    EXPECT_EQ(added->move, kRight);
    EXPECT_EQ(added->tile, 8);
    EXPECT_EQ(added->cell, 9);
    EXPECT_EQ(LiveNodes(), 2u);
    RemoveLastNode(first, added, nodes);
    EXPECT_EQ(first->next, nullptr);
  }
  EXPECT_EQ(LiveNodes(), 1u);
  FreePath(path_);
}

TEST_F(SearchPathTest, RemovingTheOnlyNodeEmptiesThePathAndAnEmptyPathStaysEmpty) {
  StartPath(path_, kStart, 0, 8);
  RemoveLastNode(path_);
  EXPECT_EQ(path_.head, nullptr);
  EXPECT_EQ(path_.tail, nullptr);
  EXPECT_EQ(LiveNodes(), 0u);
  RemoveLastNode(path_);
  FreePath(path_);
  EXPECT_EQ(path_.head, nullptr);
  EXPECT_EQ(LiveNodes(), 0u);
}

TEST_F(SearchPathTest, FreePathFreesEveryNodeAndAllowsANewStart) {
  StartPath(path_, kStart, 0, 8);
  AppendNode(path_, kStart, kRight, 8, 9);
  AppendNode(path_, kOrderedBoard, kLeft, 8, 8);
  EXPECT_EQ(LiveNodes(), 3u);
  FreePath(path_);
  EXPECT_EQ(path_.head, nullptr);
  EXPECT_EQ(LiveNodes(), 0u);
  // This works only because FreePath left the head null: StartPath leaves a started path as it is.
  StartPath(path_, kOrderedBoard, 0, 9);
  ASSERT_NE(path_.head, nullptr);
  EXPECT_EQ(path_.head->board, kOrderedBoard);
  FreePath(path_);
}

#if defined(__SANITIZE_ADDRESS__)
TEST_F(SearchPathTest, ReadingANodeAfterItIsRemovedIsCaught) {
  StartPath(path_, kStart, 0, 8);
  AppendNode(path_, kStart, kRight, 8, 9);
  const PathNode* removed = path_.tail;
  RemoveLastNode(path_);
  // The volatile read cannot be optimised away, so the sanitizer sees it. Its report names
  // poisoned memory, not freed heap memory: a removed node must be marked unreadable.
  EXPECT_DEATH(
      {
        volatile std::uint8_t cell = removed->cell;
        static_cast<void>(cell);
      },
      "use-after-poison");
  FreePath(path_);
}
#endif

}  // namespace
}  // namespace solver
