// The whole public interface of Kelm Product Library.
#pragma once

#include "Core/Assert.h"
#include "Core/Exception.h"
#include "Core/Guid.h"
#include "Core/Math/3D/Bounding3D.h"
#include "Core/NameKey.h"
#include "Core/Utilities/Template/KelmFactory.h"
#include "Format/External/ProductLibrary/Common/Config/ConfigClassificationRecordUnit.h"
#include "Format/External/ProductLibrary/Common/ConverterCommon.h"
#include "Format/External/ProductLibrary/Common/scripting/ScriptingCommon.h"
#include "Format/Ifc/VersionMapping/FoundationClassesWriter.h"
#include "data-model/Data.h"
#include "data-model/core/kernel/Relationships.h"
#include "data-model/core/kernel/TypeObjects.h"
#include "data-model/core/productextension/FcElementQuantity.h"
#include "data-model/resource/material/Materials.h"
#include "schema/SchemaLoader.h"
