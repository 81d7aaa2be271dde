// The whole public interface of Kelm Product Library.
#pragma once

#include "Core/Assert.h"
#include "Core/Exception.h"
#include "Core/Guid.h"
#include "Core/Math/3D/Bounding3D.h"
#include "Core/NameKey.h"
#include "Core/Utilities/Template/KelmFactory.h"
#include "schema/SchemaLoader.h"
