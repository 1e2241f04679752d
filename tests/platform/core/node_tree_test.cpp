// The node tree: hooks, deferred freeing, weak handles, paths, templates.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/MainLoop.h"
#include "platform/core/Node.h"
#include "platform/core/Node2D.h"
#include "platform/core/TemplateRegistry.h"

namespace stratum {
namespace {

// Records its hooks and processing into a shared log as "<hook> <name>".
class Probe : public Node {
public:
    Probe(std::string name, std::vector<std::string>& log) : Node(std::move(name)), log_(log) {}
    // A derived destructor body runs before the Node base is torn down, so the name is still
    // readable here and a parent logs its line ahead of the children it owns.
    ~Probe() override { log_.push_back("destroyed " + get_name()); }
    // Optional; an empty function means the probe only logs. It runs after the "process" line is
    // written, so whatever the callback triggers shows up later in the log.
    std::function<void()> on_process;

    void process(double) override {
        log_.push_back("process " + get_name());
        if (on_process) on_process();
    }

protected:
    void enter_tree() override { log_.push_back("enter " + get_name()); }
    void ready() override { log_.push_back("ready " + get_name()); }
    void exit_tree() override { log_.push_back("exit " + get_name()); }

private:
    std::vector<std::string>& log_;
};

using Log = std::vector<std::string>;

// Entering goes parent first, while ready and exit go children first, so a node finds its children
// ready when its own ready hook runs. The branch is assembled outside the tree, which is why no
// hook fires until it is added to the root.
TEST(NodeTree, HooksRunInTreeOrderAndReadyOnlyOnce) {
    Log log;  // outlives the loop: probes write to it when destroyed
    MainLoop loop;
    auto a = std::make_unique<Probe>("a", log);
    a->add_child(std::make_unique<Probe>("b", log));
    a->add_child(std::make_unique<Probe>("c", log));
    // The tree takes ownership and hands back a plain pointer, which stays usable for as long as
    // the node lives.
    Node* a_raw = loop.root().add_child(std::move(a));
    EXPECT_EQ(log, (Log{"enter a", "enter b", "enter c", "ready b", "ready c", "ready a"}));
    EXPECT_TRUE(a_raw->get_child(0)->is_inside_tree());

    log.clear();
    // Removal gives ownership back to the caller, so the nodes leave the tree but stay alive: the
    // log gains exit lines and no destroyed lines.
    std::unique_ptr<Node> taken = loop.root().remove_child(a_raw);
    ASSERT_TRUE(taken);
    EXPECT_EQ(log, (Log{"exit b", "exit c", "exit a"}));
    EXPECT_FALSE(taken->get_child(1)->is_inside_tree());
    EXPECT_EQ(taken->get_parent(), nullptr);

    log.clear();
    loop.root().add_child(std::move(taken));
    EXPECT_EQ(log, (Log{"enter a", "enter b", "enter c"}));  // no second ready
}

TEST(NodeTree, ProcessFollowsTreeOrderAndSkipsNodesAddedOrFreedThisFrame) {
    Log log;  // outlives the loop: probes write to it when destroyed
    MainLoop loop;
    auto* first = loop.root().add_child(std::make_unique<Probe>("first", log));
    first->add_child(std::make_unique<Probe>("first_child", log));
    auto* victim = loop.root().add_child(std::make_unique<Probe>("victim", log));
    victim->add_child(std::make_unique<Probe>("victim_child", log));
    auto* off = loop.root().add_child(std::make_unique<Probe>("off", log));
    // This node stays in the tree, yet it appears in neither frame's log below.
    off->set_process(false);
    // Handles are taken before the frame because the plain pointers dangle once the victim is
    // freed, whereas a handle can still be asked.
    NodeHandle<Node> victim_handle(victim);
    NodeHandle<Node> victim_child_handle(victim->get_child(0));

    // This runs in the middle of the processing walk, so the tree changes while it is being
    // traversed, both ahead of the current node and beneath it.
    first->on_process = [&] {
        victim->queue_free();
        first->add_child(std::make_unique<Probe>("newcomer", log));
        first->on_process = nullptr;
    };
    log.clear();
    loop.run_frame(0.1);
    // The newcomer enters and becomes ready at once but is not processed in this frame. The victim
    // is queued before the walk reaches it, so neither it nor its child is processed. The end of
    // the frame then runs the exits child first and the destructors parent first.
    EXPECT_EQ(log, (Log{"process first", "enter newcomer", "ready newcomer", "process first_child", "exit victim_child",
                        "exit victim", "destroyed victim", "destroyed victim_child"}));
    EXPECT_EQ(victim_handle.get(), nullptr);
    // Only the parent was queued; its child goes with it because the parent owns it.
    EXPECT_EQ(victim_child_handle.get(), nullptr);

    log.clear();
    loop.run_frame(0.1);
    // The newcomer was appended after first_child, so it is processed last from now on.
    EXPECT_EQ(log, (Log{"process first", "process first_child", "process newcomer"}));
}

TEST(NodeTree, QueueFreeIsDeferredToTheEndOfTheFrame) {
    Log log;  // outlives the loop: probes write to it when destroyed
    MainLoop loop;
    auto* n = loop.root().add_child(std::make_unique<Probe>("n", log));
    NodeHandle<Probe> h(n);
    n->queue_free();
    n->queue_free();  // twice is once
    // Queuing only marks the node: until the frame ends the handle still resolves and the node can
    // be used.
    EXPECT_EQ(h.get(), n);
    EXPECT_TRUE(n->is_queued_for_deletion());
    loop.root().queue_free();  // the root is not freed
    loop.run_frame(0.1);
    EXPECT_EQ(h.get(), nullptr);
    // Two requests must lead to one destruction; the log would show a second line if the node were
    // handled twice.
    EXPECT_EQ(std::count(log.begin(), log.end(), "destroyed n"), 1);
    EXPECT_EQ(loop.root().get_child_count(), 0u);
    // One more frame shows that the request made on the root has no delayed effect either.
    loop.run_frame(0.1);
    EXPECT_TRUE(loop.root().is_inside_tree());

    // Queued while outside a tree: freed at the end of the frame it enters one.
    auto orphan = std::make_unique<Probe>("orphan", log);
    orphan->queue_free();
    // Handles work for a node that has never been in a tree, since they depend on the node being
    // alive and not on where it sits.
    NodeHandle<Probe> oh(orphan.get());
    // The frame passes without touching the orphan, because the test still owns it. The request
    // stays on the node and takes effect only in the frame after it is added.
    loop.run_frame(0.1);
    EXPECT_EQ(oh.get(), orphan.get());
    loop.root().add_child(std::move(orphan));
    loop.run_frame(0.1);
    EXPECT_EQ(oh.get(), nullptr);
}

TEST(NodeTree, DyingFollowsTheQueuedAncestorThroughMovesInTheTree) {
    MainLoop loop;
    Node* a = loop.root().add_child(std::make_unique<Node>("a"));
    Node* b = a->add_child(std::make_unique<Node>("b"));
    Node* c = b->add_child(std::make_unique<Node>("c"));
    Node* other = loop.root().add_child(std::make_unique<Node>("other"));
    EXPECT_FALSE(c->is_dying());
    // Only a is queued, yet its descendants b and c report dying as well. The state therefore has
    // to be kept right whenever a branch is attached or detached, which the steps below check one
    // by one.
    a->queue_free();
    EXPECT_TRUE(a->is_dying() && b->is_dying() && c->is_dying());
    EXPECT_FALSE(other->is_dying());
    // Taken out of the dying branch: alive again, its own subtree too.
    std::unique_ptr<Node> kept = a->remove_child(b);
    EXPECT_FALSE(b->is_dying());
    EXPECT_FALSE(c->is_dying());
    // Put under a dying node, a whole subtree dies with it.
    auto fresh = std::make_unique<Node>("fresh");
    Node* leaf = fresh->add_child(std::make_unique<Node>("leaf"));
    // The leaf was attached to fresh before fresh came under a, so the state must reach the whole
    // added subtree and not just its top node.
    a->add_child(std::move(fresh));
    EXPECT_TRUE(leaf->is_dying());
    // A queued node keeps dying wherever it goes; its children die with it.
    c->queue_free();
    // Here c carries its own request, unlike b earlier, which was dying only through its ancestor.
    // Detaching therefore does not revive it.
    std::unique_ptr<Node> lone = b->remove_child(c);
    EXPECT_TRUE(lone->is_dying());
    Node* under = lone->add_child(std::make_unique<Node>("under"));
    EXPECT_TRUE(under->is_dying());
    other->add_child(std::move(kept));
    EXPECT_FALSE(b->is_dying());
    // The frame frees a together with fresh and leaf. The nodes lone and under are outside the
    // tree and owned by the test, so they are not freed here.
    loop.run_frame(0.1);
    EXPECT_EQ(loop.root().get_child_count(), 1u);
    // The branch b was moved out of a before the frame ended, so it survives as the single child
    // of other.
    EXPECT_EQ(other->get_child_count(), 1u);
}

TEST(NodeHandles, GoNullOnceTheNodeIsGoneEvenWhenItsSlotIsReused) {
    // The registry is shared by the whole process, so the test compares against a starting count
    // instead of expecting zero.
    const std::size_t before = NodeRegistry::live_count();
    auto first = std::make_unique<Node2D>("first");
    NodeHandle<Node2D> old_handle(first.get());
    // A handle to a derived type converts to one for its base, and both must go null together.
    NodeHandle<Node> as_base = old_handle;
    EXPECT_EQ(as_base.get(), first.get());
    // Copied out now, because the node cannot be asked for its id after the reset.
    const NodeId old_id = first->get_id();
    first.reset();

    auto second = std::make_unique<Node2D>("second");
    // Both halves of the id matter: the index alone would make the old handle resolve to the new
    // node, and the generation is what tells them apart.
    EXPECT_EQ(second->get_id().index, old_id.index);  // same slot, new generation
    EXPECT_NE(second->get_id().generation, old_id.generation);
    EXPECT_EQ(old_handle.get(), nullptr);
    EXPECT_FALSE(as_base);
    EXPECT_EQ(NodeHandle<Node2D>(second.get()).get(), second.get());
    EXPECT_EQ(NodeHandle<Node>().get(), nullptr);
    second.reset();
    EXPECT_EQ(NodeRegistry::live_count(), before);
}

TEST(NodeTree, LoopTeardownRunsExitHooksAndFreesEverything) {
    Log log;
    const std::size_t before = NodeRegistry::live_count();
    {
        MainLoop loop;
        auto* p = loop.root().add_child(std::make_unique<Probe>("p", log));
        p->add_child(std::make_unique<Probe>("q", log));
        // Drops the enter and ready lines, so that what follows comes from the teardown alone.
        log.clear();
    }
    // Every exit hook runs before the first destructor, so the hooks still see a complete branch.
    EXPECT_EQ(log, (Log{"exit q", "exit p", "destroyed p", "destroyed q"}));
    EXPECT_EQ(NodeRegistry::live_count(), before);
}

TEST(NodeTree, AddRemoveMoveAndRefusals) {
    MainLoop loop;
    Node& root = loop.root();
    // A null child is refused with a null result and leaves the root unchanged.
    EXPECT_EQ(root.add_child(std::unique_ptr<Node>()), nullptr);
    auto* a = root.add_child(std::make_unique<Node>("a"));
    auto* b = root.add_child(std::make_unique<Node>("b"));
    auto* c = root.add_child(std::make_unique<Node>("c"));
    root.move_child(c, 0);
    EXPECT_EQ(root.get_children(), (std::vector<Node*>{c, a, b}));
    // An index past the end means the last place: from c, a, b the node c moves behind b.
    root.move_child(c, 99);
    EXPECT_EQ(root.get_children(), (std::vector<Node*>{a, b, c}));
    EXPECT_EQ(root.get_child(3), nullptr);

    // This node lives on the stack and belongs to no parent, so a removal must refuse it and not
    // hand out an owning pointer to it.
    Node stranger("stranger");
    EXPECT_EQ(root.remove_child(&stranger), nullptr);
    EXPECT_EQ(a->remove_child(b), nullptr);  // not a's child
    // The refused removal must leave b attached to its real parent.
    EXPECT_EQ(b->get_parent(), &root);
}

// Many siblings removed in a scattered order, by their owner and by the free
// pass, moved and removed again: the rest keep their order and no removal
// takes the wrong node.
TEST(NodeTree, SiblingsKeepTheirOrderThroughScatteredRemovalsAndMoves) {
    MainLoop loop;
    Node& root = loop.root();
    // A plain vector mirrors each change made to the tree and serves as the reference for the
    // order.
    std::vector<Node*> expected;
    for (int i = 0; i < 200; ++i) expected.push_back(root.add_child(std::make_unique<Node>("n" + std::to_string(i))));
    auto drop = [&](Node* n) { std::erase(expected, n); };

    // From the back, from the front and from the middle.
    for (int i : {199, 0, 100, 101, 57, 3, 150}) {
        // Looked up by name, because the positions shift after each removal while the names stay
        // fixed.
        Node* n = loop.root().get_node_as<Node>("n" + std::to_string(i));
        ASSERT_NE(n, nullptr);
        // Held while asked again: a removed node is still a node, only no child.
        const std::unique_ptr<Node> owned = root.remove_child(n);
        EXPECT_NE(owned, nullptr);
        drop(n);
        EXPECT_EQ(root.remove_child(n), nullptr);  // not a child any more
    }
    EXPECT_EQ(root.get_children(), expected);

    // Every third one freed at the end of a frame, in an order unlike the tree's.
    std::vector<Node*> freed;
    // Seven of the 200 nodes are gone, leaving 193; the indices 0, 3, up to 192 pick 65 of them,
    // so 128 remain after the frame.
    for (std::size_t i = 0; i < expected.size(); i += 3) freed.push_back(expected[i]);
    for (auto it = freed.rbegin(); it != freed.rend(); ++it) (*it)->queue_free();
    loop.run_frame(0.016);
    for (Node* n : freed) drop(n);
    EXPECT_EQ(root.get_children(), expected);

    // A moved node is still found where it went.
    Node* last = expected.back();
    root.move_child(last, 0);
    expected.pop_back();
    expected.insert(expected.begin(), last);
    Node* second = expected[1];
    // The returned owner is a temporary, so the node is destroyed as soon as the comparison is
    // done.
    EXPECT_EQ(root.remove_child(second).get() != nullptr, true);
    expected.erase(expected.begin() + 1);
    EXPECT_EQ(root.remove_child(last).get() != nullptr, true);
    expected.erase(expected.begin());
    EXPECT_EQ(root.get_children(), expected);
    // Access by index must agree with the full list, not only the list with the reference.
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(root.get_child(i), expected[i]);

    // Added after the removals, at the end.
    Node* late = root.add_child(std::make_unique<Node>("late"));
    EXPECT_EQ(root.get_children().back(), late);
    EXPECT_NE(root.remove_child(late), nullptr);
}

// The start is looked up from the root, and the path is then resolved from that start.
struct PathCase {
    const char* from;
    const char* path;
    const char* expected;  // path of the expected node, or nullptr for none
};

class NodePaths : public ::testing::TestWithParam<PathCase> {
protected:
    //   root
    //   └── Game
    //       ├── World ── Player
    //       │        └── Chunks ── 0_0
    //       └── HUD ── Bar
    //                └── Bar      (a second "Bar": the first one counts)
    void SetUp() override {
        Node* game = loop.root().add_child(std::make_unique<Node>("Game"));
        Node* world = game->add_child(std::make_unique<Node>("World"));
        world->add_child(std::make_unique<Node>("Player"));
        // Adding returns the new child, so the chained call places 0_0 under Chunks and not under
        // World.
        world->add_child(std::make_unique<Node>("Chunks"))->add_child(std::make_unique<Node>("0_0"));
        Node* hud = game->add_child(std::make_unique<Node>("HUD"));
        // Kept as a pointer because both bars have the same path, and only the address can tell
        // them apart.
        first_bar = hud->add_child(std::make_unique<Node>("Bar"));
        hud->add_child(std::make_unique<Node>("Bar"));
    }
    MainLoop loop;
    Node* first_bar = nullptr;
};

// GoogleTest calls this to print a case. It is found through the namespace of PathCase, so the two
// must stay together.
void PrintTo(const PathCase& c, std::ostream* os) { *os << c.from << " -> " << c.path; }

TEST_P(NodePaths, Resolve) {
    const PathCase& c = GetParam();
    Node* from = loop.root().get_node(c.from);
    ASSERT_NE(from, nullptr);
    Node* got = from->get_node(c.path);
    if (!c.expected) {
        EXPECT_EQ(got, nullptr);
        return;
    }
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got->get_path(), c.expected);
    // The reported path must lead back to the same node from the root, which checks that building
    // and resolving paths agree.
    EXPECT_EQ(loop.root().get_node(got->get_path()), got);
}

// Empty steps are skipped, so "World//Player/" equals "World/Player", but an entirely empty path
// finds nothing. From /Game/World, "./Player/.." stays, goes down to Player and comes back up to
// World. From /Game, "../.." climbs past the root and gives null.
INSTANTIATE_TEST_SUITE_P(
    Table, NodePaths,
    ::testing::Values(PathCase{"/", "Game/World/Player", "/Game/World/Player"},
                      PathCase{"/Game/World", "Chunks/0_0", "/Game/World/Chunks/0_0"},
                      PathCase{"/Game/World/Player", "/Game/HUD", "/Game/HUD"},
                      PathCase{"/Game/World", "../HUD/Bar", "/Game/HUD/Bar"},
                      PathCase{"/Game/World", "./Player/..", "/Game/World"},
                      PathCase{"/Game", "World//Player/", "/Game/World/Player"},
                      PathCase{"/Game", ".", "/Game"},
                      PathCase{"/Game", "/", "/"},
                      PathCase{"/Game", "", nullptr},
                      PathCase{"/Game", "World/Nobody", nullptr},
                      PathCase{"/Game", "../..", nullptr},
                      PathCase{"/Game", "player", nullptr}));  // names are case-sensitive

// Shares the tree of the table test but reads no parameter, so it runs once.
TEST_F(NodePaths, DuplicateNamesAndFindChild) {
    Node* game = loop.root().get_node("Game");
    EXPECT_EQ(game->get_node("HUD/Bar"), first_bar);
    EXPECT_EQ(game->find_child("Bar"), first_bar);
    // The search goes below the direct children by default: 0_0 lies three levels under Game.
    // Passing false limits it to direct children.
    EXPECT_EQ(game->find_child("0_0")->get_path(), "/Game/World/Chunks/0_0");
    EXPECT_EQ(game->find_child("0_0", false), nullptr);
    EXPECT_EQ(game->find_child("HUD", false), game->get_node("HUD"));
    EXPECT_EQ(game->get_node("World")->get_top(), &loop.root());
}

TEST(TemplateRegistry, BuildsFreshNamedSubtreesAndFailsSoftly) {
    TemplateRegistry templates;
    templates.register_template("Player", [] {
        // Left unnamed on purpose for the name check below: the registry gives such a node the
        // template's name, while "Named" keeps the name its factory set.
        auto p = std::make_unique<Node2D>();
        p->add_child(std::make_unique<Node>("Body"));
        return p;
    });
    templates.register_template("Named", [] { return std::make_unique<Node>("Custom"); });
    templates.register_template("Broken", []() -> std::unique_ptr<Node> { throw std::runtime_error("bad"); });
    templates.register_template("Empty", TemplateRegistry::Factory());

    auto one = templates.instantiate("Player");
    auto two = templates.instantiate("Player");
    ASSERT_TRUE(one && two);
    EXPECT_NE(one.get(), two.get());
    EXPECT_EQ(one->get_name(), "Player");
    EXPECT_NE(one->get_node("Body"), nullptr);
    EXPECT_EQ(templates.instantiate("Named")->get_name(), "Custom");
    EXPECT_NE(templates.instantiate_as<Node2D>("Player"), nullptr);
    // The template exists and builds a node, but a plain Node is not a Node2D, so the typed call
    // gives null.
    EXPECT_EQ(templates.instantiate_as<Node2D>("Named"), nullptr);

    EXPECT_EQ(templates.instantiate("Nobody"), nullptr);
    // The exception from the factory does not reach the caller; it sees the same null as for an
    // unknown name.
    EXPECT_EQ(templates.instantiate("Broken"), nullptr);
    // An empty factory is not stored at all, so the name stays unknown.
    EXPECT_FALSE(templates.has_template("Empty"));
    EXPECT_TRUE(templates.has_template("Named"));
}

}  // namespace
}  // namespace stratum
