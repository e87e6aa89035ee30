#pragma once
/// The file form of a settings store: one UTF-8 JSON object whose members are texts, written in
/// name order; bytes of a text that are not UTF-8 are written as U+FFFD, as JSON cannot hold
/// them. Writing is atomic. Reading is tolerant: a file cut short or spoilt part-way gives
/// every pair before the fault, so nothing readable is lost.
#include <map>
#include <string>

namespace sol::SettingsFile {

using Pairs = std::map<std::string, std::string>;

enum class ReadResult { Missing, Complete, Damaged };

/// Fills `pairs` with what the file holds, up to the first fault.
ReadResult Read(const std::string& path, Pairs& pairs);
/// The JSON text of the pairs.
std::string Encode(const Pairs& pairs);
/// Throws IoError, leaving the old file, when the write fails.
void Write(const std::string& path, const Pairs& pairs);
/// Moves a damaged file out of the way under a new name ("<path>.unreadable", then ".1" ...),
/// so that the next save cannot overwrite what could not be read. The name it got.
std::string SetAside(const std::string& path);
/// Removes the half-written copies ("<path>.tmp<pid>") that a process ended while saving left
/// beside the file. Only for the folder's owner: another live writer's copy would go too.
void RemoveLeftovers(const std::string& path);

}  // namespace sol::SettingsFile
