// The address under which the X3D DTDs and schemas are published. XML scene
// files name them by it, so it is data of the file format, kept in one place.
#pragma once

#define ORVEL_WEB3D_SCHEMA_SITE "http://www.web3d.org/specifications/"
