/*
 * Keeps the loaded records in one map and the parts that came early in another. Readers and
 * writers of those parts look for the record first and use the waiting map only when there is
 * none, and add empties the waiting entry into the new record, so a chunk never has entries in
 * both.
 */
#include "game/ChunkStore.h"

namespace stratum {

LoadedChunk* ChunkStore::find(GridPos chunk) {
    const auto it = chunks_.find(chunk);
    return it == chunks_.end() ? nullptr : &it->second;
}

const LoadedChunk* ChunkStore::find(GridPos chunk) const {
    const auto it = chunks_.find(chunk);
    return it == chunks_.end() ? nullptr : &it->second;
}

Chunk* ChunkStore::record(GridPos chunk) {
    LoadedChunk* c = find(chunk);
    return c ? &c->record : nullptr;
}

const Chunk* ChunkStore::record(GridPos chunk) const {
    const LoadedChunk* c = find(chunk);
    return c ? &c->record : nullptr;
}

LoadedChunk& ChunkStore::add(GridPos chunk) {
    const auto [it, made] = chunks_.try_emplace(chunk);
    if (made) {
        if (const auto w = waiting_.find(chunk); w != waiting_.end()) {
            it->second.bytes = std::move(w->second.bytes);
            it->second.sky_row = std::move(w->second.sky_row);
            waiting_.erase(w);
        }
    }
    return it->second;
}

bool ChunkStore::erase(GridPos chunk) { return chunks_.erase(chunk) > 0; }

std::vector<GridPos> ChunkStore::positions() const {
    std::vector<GridPos> out;
    out.reserve(chunks_.size());
    for (const auto& [pos, chunk] : chunks_) out.push_back(pos);
    return out;
}

std::vector<GridPos> ChunkStore::count_down(double dt) {
    std::vector<GridPos> expired;
    for (auto& [pos, chunk] : chunks_) {
        if (!chunk.expiry) continue;
        *chunk.expiry -= dt;
        if (*chunk.expiry <= 0) expired.push_back(pos);
    }
    return expired;
}

void ChunkStore::set_expiry(GridPos chunk, double seconds) {
    if (LoadedChunk* c = find(chunk)) c->expiry = seconds;
}

const ChunkStore::BlockBytes* ChunkStore::bytes(GridPos chunk) const {
    // A loaded chunk answers alone: without bytes in its record the result is null and waiting_ is
    // not searched.
    if (const LoadedChunk* c = find(chunk)) return c->bytes ? &*c->bytes : nullptr;
    const auto w = waiting_.find(chunk);
    return w != waiting_.end() && w->second.bytes ? &*w->second.bytes : nullptr;
}

ChunkStore::BlockBytes* ChunkStore::bytes(GridPos chunk) {
    return const_cast<BlockBytes*>(static_cast<const ChunkStore*>(this)->bytes(chunk));
}

ChunkStore::BlockBytes& ChunkStore::make_bytes(GridPos chunk) {
    std::optional<BlockBytes>* slot = nullptr;
    if (LoadedChunk* c = find(chunk)) {
        slot = &c->bytes;
    } else {
        slot = &waiting_[chunk].bytes;
    }
    // Only new bytes are zeroed; present ones keep their content. A reference into a waiting entry
    // ends when add moves the bytes into the record.
    if (!*slot) slot->emplace().fill(0);
    return **slot;
}

const ChunkStore::SkyRow* ChunkStore::sky_row(GridPos chunk) const {
    if (const LoadedChunk* c = find(chunk)) return c->sky_row ? &*c->sky_row : nullptr;
    const auto w = waiting_.find(chunk);
    return w != waiting_.end() && w->second.sky_row ? &*w->second.sky_row : nullptr;
}

void ChunkStore::set_sky_row(GridPos chunk, const SkyRow& row) {
    if (LoadedChunk* c = find(chunk)) {
        c->sky_row = row;
    } else {
        waiting_[chunk].sky_row = row;
    }
}

void ChunkStore::erase_sky_row(GridPos chunk) {
    if (LoadedChunk* c = find(chunk)) {
        c->sky_row.reset();
        return;
    }
    const auto w = waiting_.find(chunk);
    if (w == waiting_.end()) return;
    w->second.sky_row.reset();
    // Block bytes still waiting keep the entry; with neither part left it is removed, so that
    // empty entries do not pile up.
    drop_if_empty(w);
}

void ChunkStore::drop_if_empty(std::map<GridPos, Waiting>::iterator it) {
    if (!it->second.bytes && !it->second.sky_row) waiting_.erase(it);
}

}  // namespace stratum
