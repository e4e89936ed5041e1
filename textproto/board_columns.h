#pragma once

// Columns of the device table while "VORTELAN Devices" boards are listed.
enum BoardColumn { IpColumn = 0, NameColumn, TypeColumn, SerialColumn, PairedColumn, SortKeyColumn };
