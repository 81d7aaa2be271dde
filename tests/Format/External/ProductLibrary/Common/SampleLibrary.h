/*
 * Provides a small library that takes many paths through the converter, and units to go with it.
 * buildSampleLibrary serves as the build step of a TestConverter, and sampleUnits is passed to
 * configure before the library is created. Several tests compare whole conversions of this sample
 * or count its members, so a change here can show in them.
 */
#pragma once

#include "support/TestConverter.h"

namespace kelm::test {

inline constexpr std::string_view sampleUnits =
    "UNIT;LENGTHUNIT;MILLI;\nUNIT;MASSDENSITYUNIT;KILO;\nUNIT_USERDEFINED;LENGTHUNIT;1;MILLI;TIMEUNIT;-1;-;\n";

/// Nested groups, and every kind of property and quantity. With `sampleUnits` it gives SampleLibrary.txt.
inline void buildSampleLibrary(TestConverter& converter) {
    // The inner call makes the group Pumps, which becomes the parent of Inline.
    FcGroup& inlinePumps = converter.createGroup("Inline", &converter.createGroup("Pumps", nullptr));
    FcTypeProduct& pump = converter.addType("Pumpe \xC3\x85");
    inlinePumps.isGroupedByConnect(*converter.data(), pump, {});
    converter.set(pump, "IfcTypeProduct.Tag", "A-1");
    converter.set(pump, "Pset_PumpTypeCommon.ConnectionSize", "1234.5");
    converter.set(pump, "Pset_PumpTypeCommon.ConnectionSize.Specification", "Nominal");
    // Upper bound, lower bound and set point, in this order: 2.5 and 0.5, with the set point left
    // empty.
    converter.set(pump, "Pset_PumpTypeCommon.FlowRateRange", "2.5;0.5;");
    converter.set(pump, "Pset_PumpTypeCommon.Status", "NEW");
    converter.set(pump, "Pset_PumpTypeCommon.Status", "OTHER");
    converter.set(pump, "Pset_SoundGeneration.SoundCurve.DefiningValues", "{63,125}");
    converter.set(pump, "Pset_SoundGeneration.SoundCurve.DefinedValues", "{0.500000,0.250000}");
    // Without a text no property is made.
    converter.set(pump, "Pset_ManufacturerTypeInformation.Manufacturer", std::nullopt);
    converter.set(pump, "Qto_PumpBaseQuantities.GrossWeight", "4.25 kg");
    converter.set(pump, "Qto_BodyGeometryValidation.NetSurfaceArea", "0.5");
    converter.set(pump, "Qto_BodyGeometryValidation.NetVolume", ".125");
    // A count is cut to a whole number, here 2000.
    converter.set(pump, "Qto_BodyGeometryValidation.SurfaceGenusAfterFeatures", "2000.9");

    FcTypeProduct& fitting = converter.addType("Bend", {"IfcPipeFittingType", "USERDEFINED", "Own"});
    converter.set(fitting, "Qto_PipeFittingBaseQuantities.Length", "120");
    converter.set(fitting, "Pset_PipeFittingTypeCommon.Reference", "B");

    // Only the mixing valve gets the set.
    for (const char* predefinedType : {"MIXING", "CHECK"}) {
        FcTypeProduct& valve = converter.addType(predefinedType, {"IfcValveType", predefinedType, {}});
        converter.set(valve, "Pset_ValveTypeMixing.OutletConnectionSize", "20");
    }
    FcTypeProduct& trippingUnit = converter.addType("Unit", {"IfcProtectiveDeviceTrippingUnitType", "ELECTRONIC", {}});
    converter.set(trippingUnit, "Pset_ProtectiveDeviceTrippingUnitTypeElectronic.NominalCurrents.ListValues",
                  "{10,16}");

    // A labour resource is no product type, so it is added to the data directly and not by
    // addType.
    const auto labour = addObject(*converter.data(), "IfcLaborResourceType", "Fitter");
    converter.set(*labour, "Qto_LaborResourceBaseQuantities.StandardWork", "1.5");
}

}  // namespace kelm::test
