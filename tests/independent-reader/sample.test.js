// Compares what web-ifc finds in the sample's IFC files with the sample catalogue. Run it with scripts/test-reader.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import test from 'node:test';
import { fileURLToPath } from 'node:url';
import * as WebIfc from 'web-ifc';

const sample = fileURLToPath(new URL('../../examples/catalogue/sample/catalogue', import.meta.url));

// What the catalogue says.

function catalogueRows() {
  const cellsOf = (line) => [...`${line},`.matchAll(/(?:"((?:[^"]|"")*)"|([^,]*)),/g)]
    .map(([, quoted, plain]) => quoted?.replaceAll('""', '"') ?? plain);
  const [header, ...rows] = readFileSync(`${sample}.csv`, 'utf8').trim().split('\n').map(cellsOf);
  return rows.map((cells) => Object.fromEntries(header.map((name, i) => [name, cells[i]])));
}

const number = (cell) => (cell === '' ? undefined : Number(cell));
const numbers = (cell) => cell.slice(1, -1).split(',').map(Number);
const rounded = (value) => Number(value.toFixed(6));
const valve = (row) => ({
  'Pset_ValveTypeCommon.Size': number(row.Size),
  'Qto_ValveBaseQuantities.GrossWeight': number(row['Weight kg']),
});

const categories = {
  pump: (row) => ({
    type: 'IfcPumpType CIRCULATOR',
    'Pset_PumpTypeCommon.Reference': row.Code,
    'Pset_PumpTypeCommon.ConnectionSize': number(row.Size),
    'Pset_PumpTypeCommon.TemperatureRange': { upper: rounded(number(row['Max °C']) + 273.15), lower: 273.15 },
    'Qto_PumpBaseQuantities.GrossWeight': number(row['Weight kg']),
  }),
  'mixing valve': (row) => ({
    type: 'IfcValveType MIXING', ...valve(row), 'Pset_ValveTypeMixing.MixerControl': [row.Control],
  }),
  'frost valve': (row) => ({ type: 'IfcValveType USERDEFINED', elementType: 'Frost protection valve', ...valve(row) }),
  fan: (row) => ({
    type: 'IfcFanType TUBEAXIAL',
    'Pset_FanTypeCommon.PressureCurve': { from: numbers(row['Flows m³/s']), to: numbers(row['Pressure kPa']) },
    'Qto_FanBaseQuantities.GrossWeight': number(row['Weight kg']),
  }),
  pipe: (row) => {
    const [upper, lower] = row['Pressure kPa'].split(';').map(number);
    return {
      type: 'IfcPipeSegmentType RIGIDSEGMENT',
      'Pset_PipeSegmentTypeCommon.NominalDiameter': number(row.Size),
      'Pset_PipeSegmentTypeCommon.PressureRange': { upper, lower },
      'Qto_PipeSegmentBaseQuantities.GrossWeight': number(row['Weight kg']),
      'Qto_PipeSegmentBaseQuantities.Length': number(row['Length mm']),
      'Qto_PipeSegmentBaseQuantities.OuterSurfaceArea': rounded(Math.PI * row.Size * row['Length mm'] / 1e6),
    };
  },
  breaker: (row) => ({
    type: 'IfcProtectiveDeviceType CIRCUITBREAKER',
    'Pset_ProtectiveDeviceBreakerUnitTypeMCB.NominalCurrents': numbers(row['Currents A']),
  }),
  box: (row) => ({ type: 'IfcJunctionBoxType POWER', 'Qto_JunctionBoxBaseQuantities.NumberOfGangs': number(row.Gangs) }),
};

function expectedProducts() {
  return catalogueRows().filter((row) => row.Status !== 'withdrawn').map((row) => ({
    name: row.Name,
    tag: row.Code,
    description: row.Size ? `DN ${row.Size}` : undefined,
    group: row.Group,
    'Pset_ManufacturerTypeInformation.ArticleNumber': row.Code,
    'Pset_ManufacturerTypeInformation.Manufacturer': 'Åkerbäck & Söner',
    ...categories[row.Category](row),
  }));
}

// What the reader finds.

function valueOf(member) {
  const values = (list) => list.map((element) => element.value);
  if (member.DefiningValues) return { from: values(member.DefiningValues), to: values(member.DefinedValues) };
  if (member.UpperBoundValue) {
    const { UpperBoundValue: upper, LowerBoundValue: lower, SetPointValue: setPoint } = member;
    return { upper: upper.value, lower: lower?.value, setPoint: setPoint?.value };
  }
  const list = member.ListValues ?? member.EnumerationValues;
  if (list) return values(list);
  return (member.NominalValue ?? member.WeightValue ?? member.LengthValue ?? member.AreaValue ?? member.CountValue).value;
}

function readLibrary(api, model) {
  const get = (reference) => api.GetLine(model, reference.value);
  const all = (type) => [...api.GetLineIDsWithType(model, type)].map((id) => api.GetLine(model, id));
  const groupPathOf = (id) => {
    const relation = all(WebIfc.IFCRELASSIGNSTOGROUP).find((r) => r.RelatedObjects.some((o) => o.value === id));
    return relation ? [...groupPathOf(relation.RelatingGroup.value), get(relation.RelatingGroup).Name.value] : [];
  };

  const [library] = all(WebIfc.IFCPROJECTLIBRARY);
  const declared = all(WebIfc.IFCRELDECLARES).find((r) => r.RelatingContext.value === library.expressID);
  const products = declared.RelatedDefinitions.map(get).filter((o) => o.type !== WebIfc.IFCGROUP).map((type) => ({
    name: type.Name.value,
    tag: type.Tag.value,
    description: type.Description?.value,
    group: groupPathOf(type.expressID).join('/'),
    type: `${api.GetNameFromTypeCode(type.type)} ${type.PredefinedType.value}`,
    elementType: type.ElementType?.value,
    ...Object.fromEntries(type.HasPropertySets.map(get).flatMap((set) => (set.HasProperties ?? set.Quantities)
      .map(get).map((member) => [`${set.Name.value}.${member.Name.value}`, valueOf(member)]))),
  }));
  const units = get(all(WebIfc.IFCPROJECT)[0].UnitsInContext).Units.map(get);
  return { products, lengthPrefix: units.find((unit) => unit.UnitType.value === 'LENGTHUNIT').Prefix.value };
}

function convertSample(options) {
  const folder = mkdtempSync(join(tmpdir(), 'catalogue-'));
  try {
    const file = join(folder, 'sample.ifc');
    execFileSync(process.env.CATALOGUE_TO_IFC, [`${sample}.cfg`, `${sample}.csv`, file, ...options]);
    return readFileSync(file);
  } finally {
    rmSync(folder, { recursive: true });
  }
}

const withoutUndefined = (value) => JSON.parse(JSON.stringify(value));

for (const version of ['IFC4', 'IFC4X3_ADD2']) {
  for (const options of [[], ['--no-sharing']]) {
    test(`web-ifc finds the catalogue in ${[version, ...options].join(' ')}`, async () => {
      const api = new WebIfc.IfcAPI();
      await api.Init();
      const model = api.OpenModel(convertSample(['--ifc-version', version, ...options]));
      assert.equal(api.GetModelSchema(model), version);
      assert.deepEqual(withoutUndefined(readLibrary(api, model)),
                       withoutUndefined({ products: expectedProducts(), lengthPrefix: 'MILLI' }));
    });
  }
}
