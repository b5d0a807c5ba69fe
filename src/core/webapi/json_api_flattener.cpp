#include "core/webapi/json_api_flattener.h"

#include <QHash>
#include <QJsonArray>
#include <QList>
#include <QSet>
#include <QStringList>

#include <algorithm>

JsonApiFormatError::JsonApiFormatError(const char* message)
    : DecodeError(DecodeError::Kind::format, QString::fromUtf8(message)) {}

namespace {

using ResourceKey = std::pair<QString, QString>;

// Without an include list every relationship is followed.
constexpr int kEveryRelationship = -1;

// The include list as a tree of relationship names: "scannable.resource.parent,scannable.owner" gives
// root -> scannable -> {resource -> parent, owner}. Node 0 is the root.
class IncludeTree {
public:
  explicit IncludeTree(const QString& include) : children_(1) {
    for (const QString& path : include.split(u',', Qt::SkipEmptyParts)) {
      int node = 0;
      for (const QString& name : path.split(u'.')) {
        node = childOrNew(node, name);
      }
    }
  }

  std::optional<int> below(int node, const QString& name) const {
    const auto found = children_[node].constFind(name);
    return found == children_[node].constEnd() ? std::nullopt : std::optional<int>(*found);
  }

private:
  int childOrNew(int node, const QString& name) {
    if (const auto child = below(node, name)) {
      return *child;
    }
    const int child = int(children_.size());
    children_.append(QHash<QString, int>());
    children_[node].insert(name, child);
    return child;
  }

  QList<QHash<QString, int>> children_;
};

QString identifierText(const QJsonValue& value) {
  if (value.isString()) {
    return value.toString();
  }
  if (value.isDouble()) {
    // A number that is no 64-bit integer names no resource (toInteger gives 0 for it).
    const qint64 number = value.toInteger();
    return number == 0 && value.toDouble() != 0.0 ? QString() : QString::number(number);
  }
  return {};
}

ResourceKey keyOf(const QJsonObject& resource) {
  const QString type = identifierText(resource.value(QStringLiteral("type")));
  const QString id = identifierText(resource.value(QStringLiteral("id")));
  if (type.isEmpty() || id.isEmpty()) {
    throw JsonApiFormatError("a resource object without type or id");
  }
  return {type, id};
}

// A flat resource with what its readers will meet in it: the resources it holds, each shared one
// counted every time it occurs, and how deeply they nest.
struct FlatResource {
  QJsonObject object;
  qint64 occurrences = 1;
  int height = 1;
};

// One related resource of a resource being flattened: where its flat form goes, and what it is.
struct Link {
  QString name;
  bool inList = false;
  QJsonObject identifier;
  std::optional<ResourceKey> found; // in the document
  int include = kEveryRelationship;
};

// A resource being flattened, its related resources resolved one after another.
struct Frame {
  ResourceKey key;
  FlatResource flat;
  QList<Link> links;
  qsizetype next = 0;
  QHash<QString, QJsonArray> lists;
};

class Flattener {
public:
  Flattener(const QJsonObject& document, std::optional<IncludeTree> include) : include_(std::move(include)) {
    index(document.value(QStringLiteral("data")));
    index(document.value(QStringLiteral("included")));
  }

  QJsonValue flattenPrimary(const QJsonValue& data) {
    if (data.isArray()) {
      QJsonArray flat;
      qint64 occurrences = 0;
      for (const QJsonValue& item : data.toArray()) {
        FlatResource resource = flattenFrom(item.toObject());
        occurrences += resource.occurrences;
        refusePast(occurrences, resource.height);
        flat.append(resource.object);
      }
      return flat;
    }
    if (data.isObject()) {
      return flattenFrom(data.toObject()).object;
    }
    return data;
  }

private:
  void index(const QJsonValue& resources) {
    if (resources.isObject()) {
      const QJsonObject resource = resources.toObject();
      index_.insert(keyOf(resource), resource);
    } else if (resources.isArray()) {
      for (const QJsonValue& item : resources.toArray()) {
        if (!item.isObject()) {
          throw JsonApiFormatError("a resource that is not an object");
        }
        index(item);
      }
    }
  }

  static void refusePast(qint64 occurrences, int depth) {
    if (depth > kMaxFlatDepth) {
      throw JsonApiFormatError("resources nested too deeply");
    }
    if (occurrences > kMaxFlatResources) {
      throw JsonApiFormatError("too many resources once related ones are copied in");
    }
  }

  // Depth first with a stack of our own, so the document's depth never reaches the call stack. A
  // primary resource is flattened from its own object; the resources below it come from the index and
  // are flattened once per place in the include tree, then shared.
  FlatResource flattenFrom(const QJsonObject& primary) {
    QList<Frame> stack;
    stack.append(open(primary, keyOf(primary), include_ ? 0 : kEveryRelationship));
    while (true) {
      Frame& top = stack.last();
      if (top.next < top.links.size()) {
        const Link& link = top.links[top.next++];
        resolve(stack, link);
        continue;
      }
      FlatResource done = close(top);
      const ResourceKey key = top.key;
      stack.removeLast();
      onPath_.remove(key);
      if (stack.isEmpty()) {
        return done;
      }
      const Link& link = stack.last().links[stack.last().next - 1];
      shared_.insert({key, link.include}, done);
      place(stack.last(), link, done, int(stack.size()));
    }
  }

  void resolve(QList<Frame>& stack, const Link& link) {
    Frame& top = stack.last();
    const int depth = int(stack.size());
    // Below a resource still being flattened, a relationship back to it stays its bare identifier.
    if (!link.found || (link.include == kEveryRelationship && onPath_.contains(*link.found))) {
      place(top, link, FlatResource{link.identifier}, depth);
      return;
    }
    const auto shared = shared_.constFind({*link.found, link.include});
    if (shared != shared_.constEnd()) {
      place(top, link, *shared, depth);
      return;
    }
    refusePast(++opened_, depth + 1);
    stack.append(open(index_.value(*link.found), *link.found, link.include));
  }

  // A related resource's flat form in its place; a to-many relationship's list fills in order.
  static void place(Frame& frame, const Link& link, const FlatResource& related, int depth) {
    frame.flat.occurrences += related.occurrences;
    frame.flat.height = std::max(frame.flat.height, related.height + 1);
    refusePast(frame.flat.occurrences, depth - 1 + frame.flat.height);
    if (link.inList) {
      frame.lists[link.name].append(related.object);
    } else {
      frame.flat.object.insert(link.name, related.object);
    }
  }

  static FlatResource close(Frame& frame) {
    for (auto it = frame.lists.begin(); it != frame.lists.end(); ++it) {
      frame.flat.object.insert(it.key(), it.value());
    }
    return frame.flat;
  }

  Frame open(const QJsonObject& resource, const ResourceKey& key, int include) {
    onPath_.insert(key);
    Frame frame{key, {resource.value(QStringLiteral("attributes")).toObject()}, {}, 0, {}};
    QJsonObject& flat = frame.flat.object;
    const QJsonValue meta = resource.value(QStringLiteral("meta"));
    if (meta.isObject()) {
      const QJsonObject members = meta.toObject();
      for (auto it = members.begin(); it != members.end(); ++it) {
        flat.insert(it.key(), it.value());
      }
    } else if (!meta.isUndefined()) {
      flat.insert(QStringLiteral("meta"), meta);
    }
    flat.insert(QStringLiteral("type"), key.first);
    flat.insert(QStringLiteral("id"), key.second);

    const QJsonValue relationships = resource.value(QStringLiteral("relationships"));
    if (!relationships.isObject() && !relationships.isUndefined() && !relationships.isNull()) {
      throw JsonApiFormatError("relationships that are not an object");
    }
    const QJsonObject all = relationships.toObject();
    for (auto it = all.begin(); it != all.end(); ++it) {
      addLinks(frame, it.key(), it.value(), include);
    }
    return frame;
  }

  void addLinks(Frame& frame, const QString& name, const QJsonValue& relationship, int include) const {
    if (!relationship.isObject()) {
      throw JsonApiFormatError("a relationship that is not an object");
    }
    const QJsonValue linkage = relationship.toObject().value(QStringLiteral("data"));
    if (include != kEveryRelationship) {
      const auto below = include_->below(include, name);
      if (!below) {
        return;
      }
      if (linkage.isArray()) {
        // A to-many relationship that was asked for is there even when none of its resources is.
        frame.lists.insert(name, QJsonArray());
        for (const QJsonValue& identifier : linkage.toArray()) {
          addIncludedLink(frame, name, true, identifier, *below);
        }
      } else {
        addIncludedLink(frame, name, false, linkage, *below);
      }
      return;
    }
    if (linkage.isArray()) {
      for (const QJsonValue& identifier : linkage.toArray()) {
        addLink(frame, name, true, identifier.toObject());
      }
    } else if (linkage.isObject()) {
      addLink(frame, name, false, linkage.toObject());
    }
  }

  // Followed only when the document holds the resource.
  void addIncludedLink(Frame& frame, const QString& name, bool inList, const QJsonValue& identifier,
                       int below) const {
    if (!identifier.isObject()) {
      return;
    }
    const ResourceKey key = keyOf(identifier.toObject());
    if (index_.contains(key)) {
      frame.links.append(Link{name, inList, {}, key, below});
    }
  }

  // A resource the document does not hold stays its bare identifier.
  void addLink(Frame& frame, const QString& name, bool inList, const QJsonObject& identifier) const {
    const ResourceKey key = keyOf(identifier);
    const auto found = index_.contains(key) ? std::optional(key) : std::nullopt;
    frame.links.append(Link{name, inList, identifier, found, kEveryRelationship});
  }

  std::optional<IncludeTree> include_;
  QHash<ResourceKey, QJsonObject> index_;
  QHash<std::pair<ResourceKey, int>, FlatResource> shared_;
  QSet<ResourceKey> onPath_;
  qint64 opened_ = 0;
};

} // namespace

QJsonObject flattenJsonApiDocument(const QJsonObject& document, const std::optional<QString>& include) {
  std::optional<IncludeTree> tree;
  if (include) {
    tree.emplace(*include);
  }
  Flattener flattener(document, std::move(tree));
  QJsonObject flat = document;
  flat.remove(QStringLiteral("included"));
  if (document.contains(QStringLiteral("data"))) {
    flat.insert(QStringLiteral("data"), flattener.flattenPrimary(document.value(QStringLiteral("data"))));
  }
  return flat;
}
