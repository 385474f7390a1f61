// Objects without windows: the two lists, heap ownership, flags and the
// allocation on the local heap.
#include <memory>
#include <vector>

#include "support/wndobj_fixture.h"
#include "support/wndobj_probe.h"

namespace {

using ObjectLists = WndObjTest;

// Objects enter at the head, so following nextObj gives them newest first. The result is a copy of
// pointers, so it has to be taken anew after a delete.
std::vector<WndObj*> AllObjects() {
  std::vector<WndObj*> out;
  for (WndObj* o = ObjListHead; o != nullptr; o = o->nextObj) out.push_back(o);
  return out;
}

// Follows one parent's sibling chain, newest child first; grandchildren are not included.
std::vector<WndObj*> ChildrenOf(const WndObj& parent) {
  std::vector<WndObj*> out;
  for (WndObj* c = parent.firstChild; c != nullptr; c = c->NextSibling()) out.push_back(c);
  return out;
}

TEST_F(ObjectLists, ConstructionPutsObjectsAtTheHeadOfBothListsAndDestructionUnlinksThem) {
  // The journal is declared before the probes so that it outlives them: their destructors still
  // count in it when the scope ends.
  Journal j;
  Probe parent(j, "parent", "X");
  Probe a(j, "a", "X", &parent);
  // Made with new so that it can go while its neighbours c and a stay.
  Probe* b = new Probe(j, "b", "X", &parent);
  Probe c(j, "c", "X", &parent);
  Probe* loose = new Probe(j, "loose", "X");  // no parent object

  EXPECT_EQ(AllObjects(), (std::vector<WndObj*>{loose, &c, b, &a, &parent}));
  EXPECT_EQ(ChildrenOf(parent), (std::vector<WndObj*>{&c, b, &a}));
  EXPECT_EQ(b->parent, &parent);
  EXPECT_EQ(loose->parent, nullptr);
  for (WndObj* o : AllObjects()) {
    EXPECT_EQ(o->hwnd, HWND());
    // For the parent both sides are false, because it has a child; for the other four both are
    // true.
    EXPECT_EQ(o->firstChild == nullptr, o != &parent);
    EXPECT_EQ(o->x, CW_USEDEFAULT);
    EXPECT_EQ(o->y, CW_USEDEFAULT);
    EXPECT_EQ(o->width, CW_USEDEFAULT);
    EXPECT_EQ(o->height, CW_USEDEFAULT);
  }

  delete b;  // from the middle of both lists
  EXPECT_EQ(ChildrenOf(parent), (std::vector<WndObj*>{&c, &a}));
  EXPECT_EQ(AllObjects(), (std::vector<WndObj*>{loose, &c, &a, &parent}));

  delete loose;  // the head of the list of all objects, in no child list
  EXPECT_EQ(AllObjects(), (std::vector<WndObj*>{&c, &a, &parent}));
  EXPECT_EQ(ChildrenOf(parent), (std::vector<WndObj*>{&c, &a}));
  EXPECT_EQ(j.destructed, 2);
}

TEST_F(ObjectLists, OnlyObjectsMadeWithNewAreHeapOwned) {
  Journal j;
  Probe local(j, "local", "X");
  auto* heap = new Probe(j, "heap", "X");
  auto* heapChild = new Probe(j, "heapChild", "X", &local);

  EXPECT_EQ(local.flags, 0);
  EXPECT_EQ(heap->flags, WO_HEAP);
  EXPECT_EQ(heapChild->flags, WO_HEAP);
  EXPECT_EQ(LastAlloc, static_cast<void*>(heapChild));
  // Two blocks, for heap and heapChild; local lives on the stack and takes none.
  EXPECT_EQ(win16::kernel::liveLocalBlocks(), blocksAtStart_ + 2);

  // Without a window, Destroy deletes a heap-owned object and leaves any
  // other alone.
  heap->Destroy();
  EXPECT_EQ(j.destructed, 1);
  local.Destroy();
  EXPECT_EQ(j.destructed, 1);
  EXPECT_TRUE(InObjectList(&local));
  heapChild->Destroy();
  EXPECT_EQ(j.destructed, 2);
  // Deleting the child must also take it out of local's child chain, or this pointer would dangle.
  EXPECT_EQ(local.firstChild, nullptr);
  EXPECT_EQ(win16::kernel::liveLocalBlocks(), blocksAtStart_);
}

TEST_F(ObjectLists, HasFlagsWantsEveryBitOfTheMask) {
  struct Case {
    std::uint8_t flags;
    std::uint8_t mask;
    bool expected;
  };
  // An empty mask asks for nothing and so holds whatever the flags are. With two bits in the mask,
  // one of them set is not enough, and further bits in flags do no harm.
  const Case cases[] = {
      {0, 0, true},
      {WO_HEAP | WO_DESTROYED, 0, true},
      {0, WO_HEAP | WO_HASWINDOW, false},
      {WO_HEAP, WO_HEAP | WO_HASWINDOW, false},
      {WO_HASWINDOW, WO_HEAP | WO_HASWINDOW, false},
      {WO_HEAP | WO_HASWINDOW, WO_HEAP | WO_HASWINDOW, true},
      {WO_HEAP | WO_HASWINDOW | WO_DESTROYED, WO_HEAP | WO_HASWINDOW, true},
      {WO_DESTROYED, WO_DESTROYED, true},
  };
  Journal j;
  Probe p(j, "p", "X");
  for (const Case& c : cases) {
    p.flags = c.flags;
    EXPECT_EQ(p.HasFlags(c.mask), c.expected) << "flags " << int(c.flags) << " mask " << int(c.mask);
  }
  p.flags = 0;
  p.SetFlags(WO_HASWINDOW | WO_DESTROYED);
  p.SetFlags(WO_HEAP);
  EXPECT_EQ(p.flags, WO_HEAP | WO_HASWINDOW | WO_DESTROYED);
  // Takes away only the bits of its mask: of the three flags set by now, WO_DESTROYED remains.
  p.ClearFlags(WO_HASWINDOW | WO_HEAP);
  EXPECT_EQ(p.flags, WO_DESTROYED);
  // Puts back the value p was constructed with, so that its destructor does not act on test
  // values.
  p.flags = 0;
}

TEST_F(ObjectLists, AnExhaustedLocalHeapMakesNewYieldNullWithoutConstructing) {
  ASSERT_EQ(win16::kernel::liveLocalBlocks(), 0) << "the capacity can only change with no block live";
  const std::size_t capacity = win16::kernel::localHeapCapacity();
  // Four probes' worth of bytes, so the loop's 64 tries are more than enough. Only EXPECT checks
  // follow, and they do not end the test, so a failed one still reaches the call that restores the
  // capacity.
  ASSERT_TRUE(win16::kernel::setLocalHeapCapacity(4 * sizeof(Probe)));

  Journal j;
  std::vector<Probe*> made;
  Probe* last = nullptr;
  for (int i = 0; i < 64; ++i) {
    last = new Probe(j, "p", "X");
    if (last == nullptr) break;
    made.push_back(last);
  }
  EXPECT_EQ(last, nullptr) << "the heap never ran out";
  EXPECT_FALSE(made.empty());
  // A constructor run on the failed allocation would make this count one higher than the vector's
  // size.
  EXPECT_EQ(j.constructed, static_cast<int>(made.size()));
  EXPECT_EQ(LastAlloc, nullptr);
  // back() must not be called on an empty vector, and the EXPECT_FALSE above does not stop the
  // test.
  EXPECT_EQ(ObjListHead, made.empty() ? nullptr : made.back());
  EXPECT_EQ(win16::kernel::liveLocalBlocks(), static_cast<int>(made.size()));

  // A failed allocation leaves nothing that a local object could be mistaken for.
  Probe local(j, "local", "X");
  EXPECT_FALSE(local.HasFlags(WO_HEAP));

  for (Probe* p : made) delete p;
  EXPECT_EQ(win16::kernel::liveLocalBlocks(), 0);
  EXPECT_TRUE(win16::kernel::setLocalHeapCapacity(capacity));
}

TEST_F(ObjectLists, ObjAllocRecordsEveryResultAndObjFreeIgnoresNull) {
  void* block = ObjAlloc(24);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(LastAlloc, block);
  EXPECT_EQ(win16::kernel::liveLocalBlocks(), blocksAtStart_ + 1);
  EXPECT_EQ(ObjAlloc(0x10000), nullptr);  // more than a local block can hold
  // The failed request overwrites the record although the first block is still live.
  EXPECT_EQ(LastAlloc, nullptr);
  ObjFree(block);
  ObjFree(nullptr);
  EXPECT_EQ(win16::kernel::liveLocalBlocks(), blocksAtStart_);
}

TEST_F(ObjectLists, DestroyingAParentObjectDeletesHeapChildrenAndOrphansTheOthers) {
  Journal j;
  // The oldest object, at the end of the list: it shows that the deletions before it leave the
  // list joined.
  Probe survivor(j, "survivor", "X");
  auto* parent = new Probe(j, "parent", "X");
  Probe* heapChild = new Probe(j, "heapChild", "X", parent);
  (void)heapChild;
  Probe localChild(j, "localChild", "X", parent);
  // Declared after localChild, so it is destructed first, while its parent still exists.
  Probe grandChild(j, "grandChild", "X", &localChild);

  delete parent;
  EXPECT_EQ(j.destructed, 2);  // the parent and its heap-owned child
  EXPECT_EQ(localChild.parent, nullptr);
  EXPECT_EQ(localChild.nextSibling, nullptr);
  EXPECT_TRUE(InObjectList(&localChild));
  EXPECT_EQ(localChild.firstChild, &grandChild);  // its own children stay
  EXPECT_EQ(AllObjects(), (std::vector<WndObj*>{&grandChild, &localChild, &survivor}));
  // localChild's own end must not reach back into the deleted parent
  // (the sanitizer build would see that).
}

}  // namespace
