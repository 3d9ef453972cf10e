#include "platform/vbscript/engine_version.h"
