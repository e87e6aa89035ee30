/*
 * Loads XML layouts by name, keeps them parsed, and builds their objects and components under a
 * parent. Instantiate runs a Builder that walks the elements, expands nested pieces, merges styles
 * and hands each attribute to its component's field parser. References between objects are queued
 * during the walk and run in Finish, once the whole tree exists. The topmost object stays inactive
 * until then, and a failure on the way destroys it and passes the error on. Errors found in an
 * element are reported with the layout's file and line.
 */
#include "engine/scene/LayoutLibrary.h"

#include <pugixml.hpp>

#include <algorithm>
#include <deque>
#include <fstream>
#include <map>
#include <sstream>

#include "base/Error.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/LayoutRect.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"

namespace sol {
namespace {

// Pieces may hold pieces; deeper than this is a layout that includes itself.
constexpr int kMaxPieceDepth = 32;

using Attributes = std::vector<std::pair<std::string, std::string>>;

// A parsed layout with its text kept beside the document, so that a node's offset can be turned
// into a line number for messages. The styles are filled in by ReadStyles when the layout is first
// built.
struct Source {
    std::string file;  // for messages
    std::string text;
    pugi::xml_document document;
    std::map<std::string, Attributes, std::less<>> styles;
    bool stylesRead = false;

    int Line(std::ptrdiff_t offset) const {
        if (offset < 0) return 0;
        auto end = text.begin() + std::min<std::ptrdiff_t>(offset, static_cast<std::ptrdiff_t>(text.size()));
        return 1 + static_cast<int>(std::count(text.begin(), end, '\n'));
    }
    std::string Where(const pugi::xml_node& node) const {
        return file + ":" + std::to_string(Line(node.offset_debug()));
    }
};

[[noreturn]] void Fail(const Source& source, const pugi::xml_node& node, const std::string& fault) {
    throw ParseError(source.Where(node) + ": " + fault);
}

// Names come from layouts, so they may not climb out of the layout folder.
bool SafeName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.back() == '/') return false;
    for (char c : name) {
        // The list leaves out the backslash and the colon, which Windows reads as a folder
        // separator and a drive mark.
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
                  c == '/' || c == '.' || c == ' ';
        if (!ok) return false;
    }
    // Each part between slashes is checked by itself, so "a/../b" and "a//b" are refused while
    // "menu/main.v2" and "a..b" pass.
    std::size_t start = 0;
    while (start <= name.size()) {
        auto end = name.find('/', start);
        auto piece = name.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (piece.empty() || piece == "." || piece == "..") return false;
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return true;
}

}  // namespace

struct LayoutLibrary::Impl {
    std::string folder;
    std::map<std::string, std::unique_ptr<Source>, std::less<>> sources;

    // A layout already held is returned as it is, so its file is read once and later edits on disk
    // are not picked up. The name check comes after that lookup, so a layout stored through Add is
    // found whatever its name.
    Source& Get(std::string_view name) {
        if (auto it = sources.find(name); it != sources.end()) return *it->second;
        if (!SafeName(name)) throw ParseError("bad layout name '" + std::string(name) + "'");
        std::string path = (folder.empty() ? std::string() : folder + "/") + std::string(name) + ".xml";
        std::ifstream in(path, std::ios::binary);
        if (!in) throw IoError("layout '" + std::string(name) + "' not found at " + path);
        std::stringstream buffer;
        buffer << in.rdbuf();
        return Store(std::string(name), path, buffer.str());
    }

    // The source enters the map only after its XML has parsed, so a malformed text leaves an
    // earlier layout of that name in place. A successful one replaces it and ends the old Source,
    // so no reference or node of the old one may still be in use. Loading other names leaves
    // existing references valid, as each Source has its own allocation.
    Source& Store(std::string name, std::string file, std::string text) {
        auto source = std::make_unique<Source>();
        source->file = std::move(file);
        source->text = std::move(text);
        auto result = source->document.load_buffer(source->text.data(), source->text.size());
        if (!result) {
            throw ParseError(source->file + ":" + std::to_string(source->Line(result.offset)) + ": " +
                             result.description());
        }
        Source& out = *source;
        sources[std::move(name)] = std::move(source);
        return out;
    }
};

namespace {

class Builder;

/// One layout file as built at one place: references resolve from its root.
class Instance : public FieldContext {
public:
    Instance(Builder& builder) : mBuilder(builder) {}
    Object* root = nullptr;
    Object* Resolve(std::string_view path) override { return root ? root->Find(path) : nullptr; }
    void Defer(std::function<void()> step) override;

private:
    Builder& mBuilder;
};

// Holds the state of one Instantiate call: the instances, the queued steps and the topmost object.
// It has to live until Finish is done, because queued steps may refer to its instances.
class Builder {
public:
    explicit Builder(LayoutLibrary::Impl& library) : mLibrary(library) {}

    // Builds one layout file under the parent and returns its root object; a nested piece comes
    // back here with a depth one higher. The top layout has depth 0, so 32 levels of pieces are
    // accepted and the next one throws, which ends a layout that includes itself.
    Object& Build(Source& source, Object& parent, int depth) {
        if (depth > kMaxPieceDepth)
            throw ParseError(source.file + ": pieces nest too deep (a layout includes itself?)");
        auto layout = source.document.child("Layout");
        if (!layout) Fail(source, source.document.first_child(), "the outer element must be <Layout>");
        ReadStyles(source, depth);
        pugi::xml_node rootElement;
        for (auto child : layout.children()) {
            if (child.type() != pugi::node_element) continue;
            std::string_view tag = child.name();
            if (tag == "Style" || tag == "Styles") continue;
            if (tag != "Object" && tag != "Piece") Fail(source, child, "unknown element <" + std::string(tag) + ">");
            if (rootElement) Fail(source, child, "a layout has one root object");
            rootElement = child;
        }
        if (!rootElement) Fail(source, layout, "the layout has no root object");
        // Each file gets its own instance, so the same path inside two pieces resolves from each
        // piece's own root.
        mInstances.emplace_back(*this);
        Instance& instance = mInstances.back();
        return BuildObject(source, rootElement, parent, instance, depth);
    }

    void Defer(std::function<void()> step) {
        // The place is copied into the step, because mWhere will have moved on to other components
        // by the time the step runs.
        mDeferred.push_back([step = std::move(step), where = mWhere] {
            try {
                step();
            } catch (const Error& e) {
                throw ParseError((where.source ? where.source->Where(where.element) : std::string()) + ": " + e.what());
            }
        });
    }

    void Finish() {
        // The size is read again on each pass, so a step queued by another step runs too.
        for (std::size_t i = 0; i < mDeferred.size(); ++i)
            mDeferred[i]();
    }

    // The first object created, kept so that Instantiate can destroy the tree after a failure.
    Object* top = nullptr;
    // The active state the layout asks for on the topmost object, held back until the references
    // are bound.
    bool topActive = true;

private:
    void ReadStyles(Source& source, int depth) {
        if (source.stylesRead) return;
        // Set before the shared files are read, so two files that name each other end the
        // recursion: the second visit returns at once and copies the styles collected so far.
        source.stylesRead = true;
        auto layout = source.document.child("Layout");
        for (auto element : layout.children("Styles")) {
            auto src = element.attribute("src");
            if (!src) Fail(source, element, "<Styles> needs src");
            Source* shared = nullptr;
            try {
                shared = &mLibrary.Get(src.value());
            } catch (const Error& e) {
                Fail(source, element, e.what());
            }
            if (depth > kMaxPieceDepth) Fail(source, element, "styles include themselves");
            ReadStyles(*shared, depth + 1);
            // Shared styles go in first and later ones replace earlier ones of the same name. The
            // layout's own <Style> elements follow, so they override both.
            for (const auto& [name, attributes] : shared->styles)
                source.styles[name] = attributes;
        }
        for (auto element : layout.children("Style")) {
            auto name = element.attribute("name");
            if (!name) Fail(source, element, "<Style> needs a name");
            Attributes attributes;
            for (auto attribute : element.attributes()) {
                std::string_view key = attribute.name();
                if (key == "name") continue;
                // The base's attributes are copied in at this point, so a style is stored flat and
                // needs no further lookup. Those written after style= come later in the list and
                // win. The base must be shared or stand above this element, and the whole value is
                // taken as one name.
                if (key == "style") {
                    auto base = source.styles.find(std::string_view(attribute.value()));
                    if (base == source.styles.end())
                        Fail(source, element, "unknown style '" + std::string(attribute.value()) + "'");
                    attributes.insert(attributes.end(), base->second.begin(), base->second.end());
                    continue;
                }
                attributes.emplace_back(key, attribute.value());
            }
            source.styles[name.value()] = std::move(attributes);
        }
    }

    // Makes the object of an <Object>, or builds another layout for a <Piece>, then applies the
    // attributes and contents written here. For a piece these come after its own, so the place
    // that uses it can override its name, position or components.
    Object& BuildObject(Source& source, const pugi::xml_node& element, Object& parent, Instance& instance, int depth) {
        std::string_view tag = element.name();
        Object* object = nullptr;
        if (tag == "Object") {
            object = &parent.GetScene().Create(element.attribute("name").value(), &parent);
            if (!top) {
                top = object;
                object->SetActive(false);  // nothing wakes before the whole layout is set
            }
        } else {
            auto src = element.attribute("src");
            if (!src) Fail(source, element, "<Piece> needs src");
            Source* piece = nullptr;
            try {
                // A ParseError passes through unchanged, since one from the piece's XML already
                // names that file and line. Other errors, such as a missing file, are reported at
                // the <Piece> element.
                piece = &mLibrary.Get(src.value());
            } catch (const ParseError&) {
                throw;
            } catch (const Error& e) {
                Fail(source, element, e.what());
            }
            object = &Build(*piece, parent, depth + 1);
            if (auto name = element.attribute("name")) object->SetName(name.value());
        }
        // Set before the contents are built, so the children that follow do not take the root's
        // place. When a layout's root is itself a piece, both instances share the same root
        // object.
        if (!instance.root) instance.root = object;
        ApplyObjectAttributes(source, element, *object, {"name", "src"});
        BuildContents(source, element, *object, instance, depth, tag == "Piece");
        return *object;
    }

    void BuildContents(Source& source, const pugi::xml_node& element, Object& object, Instance& instance, int depth,
                       bool reuseComponents) {
        for (auto child : element.children()) {
            if (child.type() != pugi::node_element) continue;
            std::string_view tag = child.name();
            if (tag == "Object" || tag == "Piece") {
                BuildObject(source, child, object, instance, depth);
            } else if (tag == "Set") {
                // The path starts at the enclosing object and finds what has been built so far, so
                // a <Set> must follow the child it changes. Inside a <Piece>, the piece's own
                // objects are already there.
                std::string path = child.attribute("path").value();
                Object* target = object.Find(path);
                if (!target) Fail(source, child, "no object at path '" + path + "'");
                ApplyObjectAttributes(source, child, *target, {"path"});
                // The instance is still that of the file holding the <Set>, so references written
                // here resolve from this file's root, not from the piece's.
                BuildContents(source, child, *target, instance, depth, true);
            } else {
                ApplyComponent(source, child, object, instance, reuseComponents);
            }
        }
    }

    void ApplyObjectAttributes(Source& source, const pugi::xml_node& element, Object& object,
                               std::initializer_list<std::string_view> skip) {
        for (auto attribute : element.attributes()) {
            std::string_view key = attribute.name();
            if (std::find(skip.begin(), skip.end(), key) != skip.end()) continue;
            NullContext none;
            try {
                // Reached from <Set>, which skips just its path; for <Object> and <Piece> the name
                // has been dealt with before.
                if (key == "name") {
                    object.SetName(attribute.value());
                } else if (key == "active") {
                    bool active = text::ToBool(attribute.value());
                    // Turning the topmost object on here would wake it half built, so the wish is
                    // only noted. If the layout's root is a piece, the outer element is applied
                    // last and its value stands.
                    if (&object == top) {
                        topActive = active;
                    } else {
                        object.SetActive(active);
                    }
                } else if (key == "position") {
                    Vec3 v;
                    ParseField(attribute.value(), v, none);
                    object.SetLocalPosition(v);
                } else if (key == "rotation") {
                    Vec3 v;
                    ParseField(attribute.value(), v, none);
                    object.SetLocalRotation(v);
                } else if (key == "scale") {
                    Vec3 v{1, 1, 1};
                    auto values = text::ToFloats(attribute.value(), 1, 3);
                    // One number scales x and y and leaves z at 1: "2" gives (2, 2, 1), and "2,3"
                    // gives (2, 3, 1).
                    v = values.size() == 1 ? Vec3{values[0], values[0], 1}
                                           : Vec3{values[0], values[1], values.size() > 2 ? values[2] : 1.0f};
                    object.SetLocalScale(v);
                } else {
                    Fail(source, element, "unknown attribute '" + std::string(key) + "' of <" + element.name() + ">");
                }
            } catch (const ParseError& e) {
                // The Fail above throws inside this try, so a message that already starts with the
                // file is passed on without a second place in front.
                if (std::string_view(e.what()).find(source.file) == 0) throw;
                Fail(source, element, std::string(key) + ": " + e.what());
            }
        }
    }

    // Finds or adds the component, then feeds it the attributes of its styles followed by its own.
    // With reuse, as in a <Piece> or <Set>, the first component of the same type is changed, and
    // one is added if there is none. Without it, two equal tags in an <Object> make two
    // components.
    void ApplyComponent(Source& source, const pugi::xml_node& element, Object& object, Instance& instance, bool reuse) {
        const ComponentType* type = ComponentRegistry::Find(element.name());
        if (!type) Fail(source, element, "unknown component <" + std::string(element.name()) + ">");
        Component* component = nullptr;
        if (reuse) {
            for (std::size_t i = 0; i < object.ComponentCount() && !component; ++i) {
                // Types are compared by address, so this relies on the registry and the component
                // giving the same ComponentType object.
                if (&object.ComponentAt(i).Type() == type) component = &object.ComponentAt(i);
            }
        }
        if (!component) {
            try {
                component = &object.AddOfType(*type);
            } catch (const Error& e) {
                Fail(source, element, e.what());
            }
            // A rectangle added at run time keeps its object where it was; in a layout an
            // anchored position not written is 0, whatever the parent's pivot.
            auto* rect = dynamic_cast<LayoutRect*>(component);
            // The position is an attribute of the enclosing element and was applied before its
            // contents, so a written one must not be reset here.
            if (rect && !element.parent().attribute("position")) rect->SetAnchoredPosition({});
        }
        Attributes attributes;
        if (auto style = element.attribute("style")) {
            for (auto name : text::Split(style.value(), ' ')) {
                // Two spaces in a row give an empty piece, which is not a style name.
                if (name.empty()) continue;
                auto it = source.styles.find(name);
                if (it == source.styles.end()) Fail(source, element, "unknown style '" + std::string(name) + "'");
                attributes.insert(attributes.end(), it->second.begin(), it->second.end());
            }
        }
        for (auto attribute : element.attributes()) {
            if (std::string_view(attribute.name()) != "style")
                attributes.emplace_back(attribute.name(), attribute.value());
        }
        // Set before the parsers run, so that a step they defer is tied to this element.
        mWhere = {&source, element};
        // Values are applied in list order and none are merged beforehand: if a style gives a
        // field 10 and the element gives 20, both are parsed and 20 stays. A style's value must
        // therefore be valid even where it is overridden.
        for (const auto& [key, value] : attributes) {
            // Handled here because it switches the component itself and is not looked up among the
            // type's fields.
            if (key == "enabled") {
                try {
                    component->SetEnabled(text::ToBool(value));
                } catch (const Error& e) {
                    Fail(source, element, "enabled: " + std::string(e.what()));
                }
                continue;
            }
            const auto* field = type->FindField(key);
            if (!field) Fail(source, element, type->name + " has no field '" + key + "'");
            try {
                field->parse(*component, value, instance);
            } catch (const Error& e) {
                Fail(source, element, key + ": " + e.what());
            }
        }
    }

    struct NullContext : FieldContext {
        Object* Resolve(std::string_view) override { return nullptr; }
        void Defer(std::function<void()>) override {}  // nothing is bound, so nothing waits
    };

    LayoutLibrary::Impl& mLibrary;
    // A deque, because building a nested piece appends an instance while the outer one is still
    // referred to; appending to a vector could move them.
    std::deque<Instance> mInstances;
    std::vector<std::function<void()>> mDeferred;
    /// The element whose fields are being read, for the message of a step deferred from it:
    /// its line is counted only when one fails, as counting it for every element would read
    /// the layout over again for each.
    struct Place {
        const Source* source = nullptr;
        pugi::xml_node element;
    } mWhere;
};

void Instance::Defer(std::function<void()> step) { mBuilder.Defer(std::move(step)); }

}  // namespace

LayoutLibrary::LayoutLibrary(std::string folder) : mImpl(std::make_unique<Impl>()) {
    mImpl->folder = std::move(folder);
}

LayoutLibrary::~LayoutLibrary() = default;

void LayoutLibrary::Add(std::string name, std::string xml) {
    std::string file = name + ".xml";
    mImpl->Store(std::move(name), std::move(file), std::move(xml));
}

// Looks among the layouts held, then tests whether the file opens. Nothing is parsed, so a true
// result does not promise that Instantiate will succeed.
bool LayoutLibrary::Has(std::string_view name) const {
    if (mImpl->sources.find(name) != mImpl->sources.end()) return true;
    if (!SafeName(name)) return false;
    std::string path = (mImpl->folder.empty() ? std::string() : mImpl->folder + "/") + std::string(name) + ".xml";
    return std::ifstream(path, std::ios::binary).good();
}

// The order matters: build everything, bind the references, then set the active state, so the tree
// turns on with its references in place.
Object& LayoutLibrary::Instantiate(std::string_view name, Object& parent) {
    Builder builder(*mImpl);
    try {
        Object& root = builder.Build(mImpl->Get(name), parent, 0);
        builder.Finish();
        root.SetActive(builder.topActive);
        return root;
    } catch (...) {
        // Null when the failure came before the first object was created, for instance when the
        // layout was not found.
        if (builder.top) builder.top->Destroy();
        throw;
    }
}

}  // namespace sol
