#include "main/retrieval/DropName.h"

namespace velorin {

// French whatever the interface language.
const char kGifRefusedMessage[] = "Désolé, mais le format d'image GIF n'est pas supporté par ce programme";

}  // namespace velorin
