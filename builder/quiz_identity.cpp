/*
 * Derives a quiz's identity by hashing its content, reward codes, extension and every medium with
 * SHA-256, each part framed by a tag and its length. The result is the first 16 bytes of the
 * digest as hexadecimal text. The media are hashed in their order in `resources.media`, so the
 * same media in a different order give a different identity.
 */
#include "builder/quiz_identity.h"

#include "builder/sha256.h"

namespace {

// Each part with its length first, so that no two different quizzes read alike.
void addPart(Sha256& hash, uint32_t tag, const std::vector<uint8_t>& bytes) {
    const uint64_t size = bytes.size();
    uint8_t header[12];
    // The tag is written as 4 little-endian bytes and the size as 8, so the byte layout does not
    // depend on the machine.
    for (int i = 0; i < 4; ++i) header[i] = static_cast<uint8_t>(tag >> (8 * i));
    for (int i = 0; i < 8; ++i) header[4 + i] = static_cast<uint8_t>(size >> (8 * i));
    hash.add(header, sizeof header);
    hash.add(bytes.data(), bytes.size());
}

}  // namespace

std::string quizIdentity(const QuizResources& resources) {
    Sha256 hash;
    addPart(hash, QuizContentId, resources.content);
    addPart(hash, RewardCodesId, resources.rewardCodes);
    addPart(hash, QuizExtensionId, resources.extension);
    for (const MediaResource& media : resources.media) addPart(hash, 0x10000u + media.id, media.bytes);
    const std::array<uint8_t, 32> digest = hash.finish();
    return hexText(digest.data(), 16);
}
