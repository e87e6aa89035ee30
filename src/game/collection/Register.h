#pragma once
/// The collection screens' components for layouts: lottery, albums, viewers, downloads.
namespace sol::game {
void RegisterCollectionComponents();
}
