#pragma once

#include <QTemporaryDir>
